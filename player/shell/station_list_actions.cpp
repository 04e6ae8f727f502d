#include "player/shell/station_list_actions.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMenu>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <filesystem>

#include "player/shell/desktop_services.h"
#include "player/shell/playlist_download.h"
#include "player/shell/station_dialog.h"
#include "player/shell/widgets.h"
#include "player/stations/station_list_model.h"

namespace {

constexpr char kPlaylistFilter[] = "Playlists (*.m3u *.m3u8 *.pls *.xspf *.asx *.wax *.wvx);;All files (*)";
// A playlist file is read whole; one this large is no station list.
constexpr qint64 kMaxPlaylistFileBytes = 64 << 20;

QString ExportName(const std::optional<QString>& group) {
  QString name = group ? *group : QStringLiteral("Quillon stations");
  // A group's title may hold characters no file name takes.
  name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
  return name + QStringLiteral(".m3u");
}

// A name typed without a suffix gets ".m3u", by which other programs know the file (as
// Qt's file dialog does with its default suffix); a suffix the user typed stays.
QString WithPlaylistSuffix(const QString& path) {
  return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".m3u") : path;
}

}  // namespace

StationListActions::StationListActions(Parts parts)
    : QObject(&parts.window), parts_(std::move(parts)), download_(new PlaylistDownload(this)) {
  addKeys();
  StationListView& view = parts_.view;
  view.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    const QModelIndex index = parts_.view.indexAt(at);
    if (index.isValid()) parts_.view.setCurrentIndex(index);
    QMenu menu(&parts_.view);
    fillMenu(menu, index.isValid() ? parts_.view.selectedRow() : -1);
    menu.exec(parts_.view.viewport()->mapToGlobal(at));
  });
  // Drag and drop moves a station where the list keeps an order and no filter hides
  // stations between.
  const auto allowDrag = [this] {
    const bool movable = parts_.stations.canMove() && parts_.view.filterText().isEmpty();
    parts_.view.setDragDropMode(movable ? QAbstractItemView::InternalMove : QAbstractItemView::NoDragDrop);
    parts_.view.setDefaultDropAction(Qt::MoveAction);
  };
  allowDrag();
  connect(&view, &StationListView::filterTextChanged, this, allowDrag);
  connect(&parts_.stations, &QAbstractItemModel::modelReset, this, allowDrag);
}

void StationListActions::addKeys() {
  // Keys of the list alone: Delete or Alt+Up in another control does what it does there.
  const auto key = [this](QKeySequence keys, auto slot) {
    auto* action = new QAction(&parts_.view);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, slot);
    parts_.view.addAction(action);
  };
  key(QKeySequence(Qt::Key_Delete), [this] { removeStation(parts_.view.selectedRow()); });
  key(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undoRemove(); });
  key(QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveStation(parts_.view.selectedRow(), -1); });
  key(QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveStation(parts_.view.selectedRow(), +1); });
  key(QKeySequence(Qt::Key_Insert), [this] { addStation(); });
  key(QKeySequence(Qt::Key_F2), [this] { editStation(parts_.view.selectedRow()); });
}

void StationListActions::fillMenu(QMenu& menu, int row) {
  stations::StationListModel& stations = parts_.stations;
  const bool station = row >= 0;
  const bool editable = stations.canEdit();
  const auto item = [this, &menu](const QString& text, bool enabled, auto slot, QKeySequence keys = {}) {
    QAction* action = menu.addAction(text);
    // After the menu has closed: a dialog opened from within the menu's own event loop
    // would leave the window without the keyboard once it closes.
    connect(action, &QAction::triggered, this, slot, Qt::QueuedConnection);
    action->setEnabled(enabled);
    action->setShortcut(keys);
    return action;
  };
  item(
      QStringLiteral("&Play"), station, [this, row] { parts_.playRow(row); }, QKeySequence(Qt::Key_Return));
  menu.addSeparator();
  item(
      QStringLiteral("&Add station..."), editable, [this] { addStation(); }, QKeySequence(Qt::Key_Insert));
  item(
      QStringLiteral("&Find stations..."), true, [this] { parts_.findStations(); }, QKeySequence(Qt::CTRL | Qt::Key_F));
  item(
      QStringLiteral("&Edit..."), editable && station, [this, row] { editStation(row); }, QKeySequence(Qt::Key_F2));
  item(
      QStringLiteral("&Remove"), editable && station, [this, row] { removeStation(row); },
      QKeySequence(Qt::Key_Delete));
  const QString undo = stations.canUndoRemove()
                           ? QStringLiteral("&Undo removal of \"%1\"").arg(stations.undoRemoveName())
                           : QStringLiteral("&Undo removal");
  item(
      undo, editable && stations.canUndoRemove(), [this] { undoRemove(); }, QKeySequence(Qt::CTRL | Qt::Key_Z));
  const bool movable = editable && stations.canMove() && parts_.view.filterText().isEmpty();
  item(
      QStringLiteral("Move &up"), movable && row > 0, [this, row] { moveStation(row, -1); },
      QKeySequence(Qt::ALT | Qt::Key_Up));
  item(
      QStringLiteral("Move &down"), movable && station && row + 1 < stations.rowCount(),
      [this, row] { moveStation(row, +1); }, QKeySequence(Qt::ALT | Qt::Key_Down));
  // Why Move is not offered, where it is not.
  if (editable && !stations.canMove()) menu.addAction(stations.moveBlockedReason())->setEnabled(false);
  item(QStringLiteral("&Copy address"), station, [this, row] { copyAddress(row); });
  menu.addSeparator();
  item(QStringLiteral("&Import playlist..."), editable, [this] { importFile(); });
  item(QStringLiteral("Import from a &link..."), editable, [this] { importLink(); });
  item(QStringLiteral("E&xport list..."), stations.rowCount() > 0, [this] { exportList(std::nullopt); });
  const QString group = station ? stations.groupName(row) : QString();
  if (!group.isEmpty()) {
    item(QStringLiteral("Export group \"%1\"...").arg(group), true, [this, group] { exportList(group); });
  }
  if (!editable) menu.addAction(stations.editBlockedReason())->setEnabled(false);
}

std::optional<StationFields> StationListActions::askStation(const QString& caption, const StationFields& initial) {
  StationDialog dialog(caption, initial, parts_.stations.groups(), parts_.session, &parts_.window);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.fields();
}

void StationListActions::addStation() {
  if (!parts_.stations.canEdit()) return;
  const std::optional<StationFields> fields = askStation(QStringLiteral("Add station"), {});
  if (!fields) return;
  if (!report(parts_.stations.addStation({fields->name, fields->address, fields->group}))) return;
  parts_.view.selectRow(parts_.stations.rowCount() - 1);
}

void StationListActions::editStation(int row) {
  if (row < 0 || !parts_.stations.canEdit()) return;
  StationFields initial{parts_.stations.name(row), {}, parts_.stations.groupName(row)};
  // A station whose address cannot be read is given one anew.
  if (const stations::StationLookup found = parts_.stations.station(row); found.station) {
    initial.address = found.station->address;
  }
  const std::optional<StationFields> fields = askStation(QStringLiteral("Edit station"), initial);
  if (!fields) return;
  if (report(parts_.stations.editStation(row, {fields->name, fields->address, fields->group}))) {
    parts_.view.selectRow(row);
  }
}

void StationListActions::removeStation(int row) {
  if (row < 0 || !parts_.stations.canEdit()) return;
  if (!report(parts_.stations.removeStation(row))) return;
  // The next station takes the removed one's place in the selection.
  parts_.view.selectRow(std::min(row, parts_.stations.rowCount() - 1));
}

void StationListActions::undoRemove() {
  if (!parts_.stations.canUndoRemove()) return;
  // It comes back where it stood.
  report(parts_.stations.undoRemove());
}

void StationListActions::moveStation(int row, int step) {
  const int to = row + step;
  if (row < 0 || to < 0 || to >= parts_.stations.rowCount() || !parts_.view.filterText().isEmpty()) return;
  if (!parts_.stations.canMove()) {
    say(parts_.stations.moveBlockedReason());
    return;
  }
  if (report(parts_.stations.moveStation(row, to))) parts_.view.selectRow(to);
}

void StationListActions::copyAddress(int row) {
  if (row < 0) return;
  const stations::StationLookup found = parts_.stations.station(row);
  if (!found.station) {
    say(found.error);
    return;
  }
  QGuiApplication::clipboard()->setText(found.station->address);
}

void StationListActions::importFile() {
  const QString path = parts_.desktop.chooseFile(
      &parts_.window,
      {FileChoice::Purpose::Open, QStringLiteral("Import playlist"), QString::fromLatin1(kPlaylistFilter), {}});
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    say(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return;
  }
  if (file.size() > kMaxPlaylistFileBytes) {
    say(QStringLiteral("%1 is too large for a playlist.").arg(path));
    return;
  }
  importBytes(file.readAll());
}

void StationListActions::importLink() {
  const QString link = parts_.desktop.askText(&parts_.window, QStringLiteral("Import from a link"),
                                              QStringLiteral("Address of a playlist (M3U, PLS, XSPF or ASX):"));
  if (link.isEmpty()) return;
  const QUrl url(link);
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    say(QStringLiteral("A playlist link starts with http:// or https://."));
    return;
  }
  download_->fetch(url, [this, link](const QByteArray& bytes, const QString& error) {
    if (!error.isEmpty()) {
      say(QStringLiteral("Cannot download %1: %2").arg(link, error));
      return;
    }
    importBytes(bytes);
  });
}

void StationListActions::importBytes(const QByteArray& bytes) {
  const stations::ImportResult imported = parts_.stations.importPlaylist(bytes);
  if (!report(imported.result)) return;
  say(imported.added == 1
          ? tr("1 station added, %1 skipped (already in the list or without an address).").arg(imported.skipped)
          : tr("%1 stations added, %2 skipped (already in the list or without an address).")
                .arg(imported.added)
                .arg(imported.skipped));
}

void StationListActions::exportList(const std::optional<QString>& group) {
  const QString path = parts_.desktop.chooseFile(
      &parts_.window,
      {FileChoice::Purpose::Save, group ? QStringLiteral("Export group") : QStringLiteral("Export list"),
       QStringLiteral("Playlists (*.m3u)"), ExportName(group), QStringLiteral("m3u")});
  if (path.isEmpty()) return;
  // The file dialog asked about the name as typed: a suffix it did not add itself must
  // not replace a file nobody was asked about.
  const QString file = WithPlaylistSuffix(path);
  if (file != path && QFileInfo::exists(file)) {
    say(tr("\"%1\" exists already, so nothing was exported. Choose another name, or type the whole name with "
           "\".m3u\" to replace it.")
            .arg(file));
    return;
  }
  report(parts_.stations.exportPlaylistTo(std::filesystem::path(file.toStdU16String()), group));
}

template <typename Result>
bool StationListActions::report(const Result& result) {
  if (result.ok) return true;
  say(result.message);
  return false;
}

void StationListActions::say(const QString& text) {
  parts_.desktop.showMessage(&parts_.window, {QString::fromLatin1(kProgramTitle), text, Message::Icon::None});
}
