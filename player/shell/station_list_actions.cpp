#include "player/shell/station_list_actions.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLocale>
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

// The file dialog's kinds: the words translated, the patterns as they are.
QString PlaylistKind(const char* patterns) {
  return QCoreApplication::translate("StationListActions", "Playlists") +
         QStringLiteral(" (%1)").arg(QLatin1String(patterns));
}

QString ImportFilter() {
  return PlaylistKind("*.m3u *.m3u8 *.pls *.xspf *.asx *.wax *.wvx") + QStringLiteral(";;") +
         QCoreApplication::translate("StationListActions", "All files") + QStringLiteral(" (*)");
}

}  // namespace

StationListActions::StationListActions(Parts parts)
    : QObject(&parts.window), parts_(std::move(parts)), download_(new PlaylistDownload(this)) {
  addKeys();
  StationListView& view = parts_.view;
  view.installEventFilter(this);
  view.setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&view, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // A station under the pointer becomes the selected one; elsewhere the menu acts on
    // the one selected, as the menu bar does.
    if (const QModelIndex index = parts_.view.indexAt(at); index.isValid()) parts_.view.setCurrentIndex(index);
    // Shown without an event loop of its own, as the menu bar's menus are: a command
    // that says something in a box runs once the menu has closed.
    auto* menu = new QMenu(&parts_.view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillMenu(*menu, -1);
    menu->popup(parts_.view.viewport()->mapToGlobal(at));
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

  // What the commands can do changes with the selection, the list and the filter.
  if (QItemSelectionModel* selection = view.selectionModel()) {
    connect(selection, &QItemSelectionModel::selectionChanged, this, &StationListActions::refresh);
  }
  connect(&view, &StationListView::filterTextChanged, this, &StationListActions::refresh);
  QAbstractItemModel* list = &parts_.stations;
  connect(list, &QAbstractItemModel::rowsInserted, this, &StationListActions::refresh);
  connect(list, &QAbstractItemModel::rowsRemoved, this, &StationListActions::refresh);
  connect(list, &QAbstractItemModel::rowsMoved, this, &StationListActions::refresh);
  connect(list, &QAbstractItemModel::modelReset, this, &StationListActions::refresh);
  connect(list, &QAbstractItemModel::dataChanged, this, &StationListActions::refresh);
  refresh();
}

QAction* StationListActions::command(const QString& text, const QKeySequence& keys, std::function<void()> run,
                                     bool dialog) {
  auto* action = new QAction(text, this);
  action->setShortcut(keys);
  // A dialog waits until the menu that chose it has closed, or the window would be left
  // without the keyboard once the dialog closes. What a command changed may raise no
  // signal of the list (what Undo would bring back): the actions follow it at once.
  connect(
      action, &QAction::triggered, this,
      [this, run = std::move(run)] {
        run();
        refresh();
      },
      dialog ? Qt::QueuedConnection : Qt::AutoConnection);
  if (!keys.isEmpty()) {
    // Keys of the list alone: Delete or Alt+Up in another control does what it does there.
    action->setShortcutContext(Qt::WidgetShortcut);
    parts_.view.addAction(action);
  }
  return action;
}

QAction* StationListActions::notice() {
  auto* action = new QAction(this);
  action->setEnabled(false);
  return action;
}

void StationListActions::addKeys() {
  add_ = command(
      tr("&Add station..."), QKeySequence(Qt::Key_Insert), [this] { addStation(); }, true);
  find_ = command(
      tr("&Find stations..."), QKeySequence(), [this] { parts_.findStations(); }, true);
  // Find stations is the window's key, wherever the focus is.
  find_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  find_->setShortcutContext(Qt::WindowShortcut);
  parts_.window.addAction(find_);
  edit_ = command(
      tr("&Edit..."), QKeySequence(Qt::Key_F2), [this] { editStation(selected()); }, true);
  remove_ = command(
      tr("&Remove"), QKeySequence(Qt::Key_Delete), [this] { removeStation(selected()); }, false);
  undo_ = command(
      tr("&Undo removal"), QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { undoRemove(); }, false);
  // Its name in the list of keys, whichever station it would bring back.
  undo_->setIconText(tr("Undo the last removal"));
  moveUp_ = command(
      tr("&Move up"), QKeySequence(Qt::ALT | Qt::Key_Up), [this] { moveStation(selected(), -1); }, false);
  moveDown_ = command(
      tr("Move &down"), QKeySequence(Qt::ALT | Qt::Key_Down), [this] { moveStation(selected(), +1); }, false);
  moveBlocked_ = notice();
  copy_ = command(
      tr("&Copy address"), QKeySequence(), [this] { copyAddress(selected()); }, false);
  import_ = command(
      tr("&Import playlist..."), QKeySequence(), [this] { importFile(); }, true);
  importLink_ = command(
      tr("Import from a &link..."), QKeySequence(), [this] { importLink(); }, true);
  export_ = command(
      tr("E&xport list..."), QKeySequence(), [this] { exportList(std::nullopt); }, true);
  exportGroup_ = command(
      QString(), QKeySequence(), [this] { exportList(group_); }, true);
  editBlocked_ = notice();
}

int StationListActions::selected() const {
  return parts_.view.selectedRow();
}

void StationListActions::refresh() {
  stations::StationListModel& stations = parts_.stations;
  const int row = selected();
  const bool station = row >= 0;
  const bool editable = stations.canEdit();
  add_->setEnabled(editable);
  edit_->setEnabled(editable && station);
  remove_->setEnabled(editable && station);
  undo_->setText(stations.canUndoRemove() ? tr("&Undo removal of \"%1\"").arg(stations.undoRemoveName())
                                          : tr("&Undo removal"));
  undo_->setEnabled(editable && stations.canUndoRemove());
  const bool movable = editable && stations.canMove() && parts_.view.filterText().isEmpty();
  moveUp_->setEnabled(movable && row > 0);
  moveDown_->setEnabled(movable && station && row + 1 < stations.rowCount());
  // Why Move is not offered, where it is not.
  moveBlocked_->setText(stations.moveBlockedReason());
  moveBlocked_->setVisible(editable && !stations.canMove());
  copy_->setEnabled(station);
  import_->setEnabled(editable);
  importLink_->setEnabled(editable);
  export_->setEnabled(stations.rowCount() > 0);
  group_ = station ? stations.groupName(row) : QString();
  exportGroup_->setText(tr("Export group \"%1\"...").arg(group_));
  exportGroup_->setVisible(!group_.isEmpty());
  exportGroup_->setEnabled(!group_.isEmpty());
  editBlocked_->setText(stations.editBlockedReason());
  editBlocked_->setVisible(!editable);
}

void StationListActions::fillMenu(QMenu& menu, int row) {
  if (row >= 0 && row != selected()) parts_.view.selectRow(row);
  refresh();
  row = selected();
  QAction* play = menu.addAction(tr("&Play"));
  play->setShortcut(QKeySequence(Qt::Key_Return));
  play->setEnabled(row >= 0);
  // After the menu has closed, as the other commands that open something.
  connect(
      play, &QAction::triggered, this, [this, row] { parts_.playRow(row); }, Qt::QueuedConnection);
  menu.addSeparator();
  menu.addActions({add_, find_, edit_, remove_, undo_, moveUp_, moveDown_});
  if (moveBlocked_->isVisible()) menu.addAction(moveBlocked_);
  menu.addAction(copy_);
  menu.addSeparator();
  menu.addActions({import_, importLink_, export_});
  if (exportGroup_->isVisible()) menu.addAction(exportGroup_);
  if (editBlocked_->isVisible()) menu.addAction(editBlocked_);
}

void StationListActions::addTo(QMenu& menu) const {
  menu.addActions({add_, edit_, remove_, undo_, moveUp_, moveDown_, moveBlocked_, copy_});
  menu.addSeparator();
  menu.addActions({import_, importLink_, export_, exportGroup_, editBlocked_});
  menu.addSeparator();
  menu.addAction(find_);
}

bool StationListActions::takeDisabledKey(const QKeyEvent& key) {
  const QKeySequence pressed(key.keyCombination());
  for (QAction* action : parts_.view.actions()) {
    if (action->isEnabled() || action->shortcut() != pressed) continue;
    // A move the store cannot keep says why; any other just does nothing, rather than
    // what the list would do with the key (Alt+Down would move the selection and play).
    if ((action == moveUp_ || action == moveDown_) && parts_.stations.canEdit() && !parts_.stations.canMove() &&
        selected() >= 0) {
      say(parts_.stations.moveBlockedReason());
    }
    return true;
  }
  return false;
}

bool StationListActions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &parts_.view && event->type() == QEvent::KeyPress &&
      takeDisabledKey(*static_cast<QKeyEvent*>(event))) {
    return true;
  }
  return QObject::eventFilter(watched, event);
}

std::optional<StationFields> StationListActions::askStation(const QString& caption, const StationFields& initial) {
  StationDialog dialog(caption, initial, parts_.stations.groups(), parts_.session, &parts_.window);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.fields();
}

void StationListActions::addStation() {
  if (!parts_.stations.canEdit()) return;
  const std::optional<StationFields> fields = askStation(tr("Add station"), {});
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
  const std::optional<StationFields> fields = askStation(tr("Edit station"), initial);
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
  const QString path =
      parts_.desktop.chooseFile(&parts_.window, {FileChoice::Purpose::Open, tr("Import playlist"), ImportFilter(), {}});
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    say(tr("Cannot read %1: %2").arg(path, file.errorString()));
    return;
  }
  if (file.size() > kMaxPlaylistFileBytes) {
    say(tr("%1 is too large for a playlist.").arg(path));
    return;
  }
  importBytes(file.readAll());
}

void StationListActions::importLink() {
  const QString link = parts_.desktop.askText(&parts_.window, tr("Import from a link"),
                                              tr("Address of a playlist (M3U, PLS, XSPF or ASX):"));
  if (link.isEmpty()) return;
  const QUrl url(link);
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    say(tr("A playlist link starts with http:// or https://."));
    return;
  }
  download_->fetch(url, [this, link](const QByteArray& bytes, const QString& error) {
    if (!error.isEmpty()) {
      say(tr("Cannot download %1: %2").arg(link, error));
      return;
    }
    importBytes(bytes);
  });
}

void StationListActions::importBytes(const QByteArray& bytes) {
  const stations::ImportResult imported = parts_.stations.importPlaylist(bytes);
  if (!report(imported.result)) return;
  say(imported.added == 1 ? tr("1 station added, %1 skipped (already in the list or without an address).")
                                .arg(QLocale().toString(imported.skipped))
                          : tr("%1 stations added, %2 skipped (already in the list or without an address).")
                                .arg(QLocale().toString(imported.added), QLocale().toString(imported.skipped)));
}

void StationListActions::exportList(const std::optional<QString>& group) {
  const QString path = parts_.desktop.chooseFile(
      &parts_.window, {FileChoice::Purpose::Save, group ? tr("Export group") : tr("Export list"), PlaylistKind("*.m3u"),
                       ExportName(group), QStringLiteral("m3u")});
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
