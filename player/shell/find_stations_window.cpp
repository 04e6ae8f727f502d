/*
 * Shows a window that searches the station directory and lets the user play, add or look up what
 * it finds. A search goes from the fields through query() to the directory, and its answer comes
 * back through pageArrived() into the results model; scrolling near the end asks for the next page
 * of the same search. Page, filter and icon answers arrive by callbacks that hold a QPointer to
 * the window, so one that comes after the window is gone does nothing. shown_, nextOffset_ and
 * pageCall_ together describe the paging and have to change together. Messages to the user go
 * through say() into the status line.
 */
#include "player/shell/find_stations_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "player/shell/announcing_label.h"
#include "player/shell/desktop_services.h"
#include "player/shell/directory_results_model.h"
#include "player/stations/station_list_model.h"

using directory::DirectoryStation;
using directory::FilterValue;
using directory::Result;
using directory::SearchOrder;

namespace {

constexpr int kIconSide = 22;
// The rows that may still come unseen below the last one shown before the next page
// is asked for: it arrives before the user reaches the end.
constexpr int kRowsAhead = 20;

// The object name is for finding the widget from code; the other two texts are what a screen
// reader reads.
void Describe(QWidget* widget, const char* name, const QString& accessibleName, const QString& description) {
  widget->setObjectName(QString::fromLatin1(name));
  widget->setAccessibleName(accessibleName);
  widget->setAccessibleDescription(description);
}

QComboBox* FilterBox(QWidget* parent, const char* name, const QString& any, const QString& accessibleName) {
  auto* box = new QComboBox(parent);
  // Entry 0 stands for no filter and carries an empty value. fillFilter() relies on it being
  // there: it replaces what follows and falls back on it.
  box->addItem(any, QString());
  box->setMinimumContentsLength(14);
  // Sizes the box by the 14 characters above rather than by its longest entry, so that filling it
  // with long names does not widen the window.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  Describe(box, name, accessibleName,
           QCoreApplication::translate("FindStationsWindow", "Only stations with this value are found"));
  return box;
}

// A station as the player plays and lists it, its directory id kept.
stations::Station Playable(const DirectoryStation& found) {
  stations::Station station = directory::AsStation(found);
  station.directoryId = found.uuid;
  return station;
}

}  // namespace

// Qt::Window makes this a window of its own even with a parent. The order of calls matters:
// connectWidgets() uses the widgets and the table's selection model, which exist once
// createWidgets() has set the model, and updateButtons() reads both.
FindStationsWindow::FindStationsWindow(Parts parts, QWidget* parent)
    : QWidget(parent, Qt::Window), parts_(std::move(parts)), results_(new DirectoryResultsModel(this)) {
  setObjectName(QStringLiteral("findStationsWindow"));
  setWindowTitle(tr("Find stations"));
  resize(760, 520);
  createWidgets();
  connectWidgets();
  updateButtons();
}

// Cancels the page call under way. The filter and icon calls are not tracked here; their callbacks
// check the QPointer instead.
FindStationsWindow::~FindStationsWindow() {
  if (pageCall_ != 0) parts_.directory.cancel(pageCall_);
}

void FindStationsWindow::createWidgets() {
  Widgets& w = widgets_;
  w.nameField = new QLineEdit(this);
  w.nameField->setPlaceholderText(tr("Part of the station's name"));
  w.nameField->setClearButtonEnabled(true);
  Describe(w.nameField, "nameField", tr("Name"), tr("Enter searches the directory"));
  w.searchButton = new QPushButton(tr("&Search"), this);
  Describe(w.searchButton, "searchButton", tr("Search"), tr("Searches the station directory"));

  w.tagBox = FilterBox(this, "tagBox", tr("Any tag"), tr("Tag"));
  w.countryBox = FilterBox(this, "countryBox", tr("Any country"), tr("Country"));
  w.languageBox = FilterBox(this, "languageBox", tr("Any language"), tr("Language"));
  w.orderBox = new QComboBox(this);
  // The order is kept as an int in the item's data, which query() casts back, so entries can be
  // moved or translated freely.
  w.orderBox->addItem(tr("Popularity"), static_cast<int>(SearchOrder::Popularity));
  w.orderBox->addItem(tr("Votes"), static_cast<int>(SearchOrder::Votes));
  w.orderBox->addItem(tr("Name"), static_cast<int>(SearchOrder::Name));
  w.orderBox->addItem(tr("Bitrate"), static_cast<int>(SearchOrder::Bitrate));
  Describe(w.orderBox, "orderBox", tr("Order"), tr("The order of the stations found"));
  w.showFailing = new QCheckBox(tr("Show stations that failed their last &check"), this);
  Describe(w.showFailing, "showFailing", tr("Show stations that failed their last check"),
           tr("The directory could not play these when it last tried"));

  w.results = new QTableView(this);
  w.results->setModel(results_);
  w.results->setSelectionBehavior(QAbstractItemView::SelectRows);
  w.results->setSelectionMode(QAbstractItemView::SingleSelection);
  w.results->setEditTriggers(QAbstractItemView::NoEditTriggers);
  w.results->setIconSize(QSize(kIconSide, kIconSide));
  w.results->setWordWrap(false);
  w.results->verticalHeader()->hide();
  // Room for the icon and a little air: 22 + 4 gives rows 26 pixels high.
  w.results->verticalHeader()->setDefaultSectionSize(kIconSide + 4);
  // The name takes whatever width the fixed columns below leave over.
  w.results->horizontalHeader()->setSectionResizeMode(DirectoryResultsModel::NameColumn, QHeaderView::Stretch);
  w.results->setColumnWidth(DirectoryResultsModel::CountryColumn, 110);
  w.results->setColumnWidth(DirectoryResultsModel::TagsColumn, 170);
  w.results->setColumnWidth(DirectoryResultsModel::FormatColumn, 120);
  w.results->setColumnWidth(DirectoryResultsModel::VotesColumn, 60);
  // Without this policy the table does not emit customContextMenuRequested, and the menu made in
  // connectWidgets() never opens.
  w.results->setContextMenuPolicy(Qt::CustomContextMenu);
  Describe(w.results, "results", tr("Stations found"), tr("Enter or a double click listens to the station"));

  w.status = new AnnouncingLabel(this);
  // Station names and error texts end up in this line; as plain text they are shown as written,
  // where the label might otherwise take them for markup.
  w.status->setTextFormat(Qt::PlainText);
  w.status->setText(tr("Type a name, or choose a tag, a country or a language, and press Enter."));
  w.status->setWordWrap(true);
  Describe(w.status, "status", tr("Status"), tr("What the search found, or why it found nothing"));

  w.listenButton = new QPushButton(tr("&Listen"), this);
  Describe(w.listenButton, "listenButton", tr("Listen"), tr("Plays the station now, without adding it"));
  w.addButton = new QPushButton(tr("&Add to my stations"), this);
  Describe(w.addButton, "addButton", tr("Add to my stations"),
           tr("Adds the station to the station list, in the group of its first tag"));
  w.homepageButton = new QPushButton(tr("Open &homepage"), this);
  Describe(w.homepageButton, "homepageButton", tr("Open homepage"), tr("Opens the station's web page in the browser"));
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("closeButton"));
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* searchRow = new QHBoxLayout;
  auto* nameLabel = new QLabel(tr("&Name:"), this);
  nameLabel->setBuddy(w.nameField);
  searchRow->addWidget(nameLabel);
  searchRow->addWidget(w.nameField, 1);
  searchRow->addWidget(w.searchButton);
  auto* filterRow = new QHBoxLayout;
  for (QComboBox* box : {w.tagBox, w.countryBox, w.languageBox}) filterRow->addWidget(box, 1);
  auto* orderLabel = new QLabel(tr("&Order by:"), this);
  orderLabel->setBuddy(w.orderBox);
  filterRow->addWidget(orderLabel);
  filterRow->addWidget(w.orderBox);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->addWidget(w.listenButton);
  buttonRow->addWidget(w.addButton);
  buttonRow->addWidget(w.homepageButton);
  buttonRow->addStretch(1);
  buttonRow->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(searchRow);
  layout->addLayout(filterRow);
  layout->addWidget(w.showFailing);
  layout->addWidget(w.results, 1);
  layout->addWidget(w.status);
  layout->addLayout(buttonRow);
}

void FindStationsWindow::connectWidgets() {
  const Widgets& w = widgets_;
  connect(w.nameField, &QLineEdit::returnPressed, this, &FindStationsWindow::search);
  connect(w.searchButton, &QPushButton::clicked, this, &FindStationsWindow::search);
  // A filter, the order or the check box chosen by the user searches at once.
  for (QComboBox* box : {w.tagBox, w.countryBox, w.languageBox, w.orderBox}) {
    // activated comes from the user's choice, not from changes made in code, so fillFilter() can
    // refill the boxes without starting a search.
    connect(box, &QComboBox::activated, this, &FindStationsWindow::search);
  }
  connect(w.showFailing, &QCheckBox::clicked, this, &FindStationsWindow::search);
  connect(w.listenButton, &QPushButton::clicked, this, [this] { listen(selectedRow()); });
  connect(w.addButton, &QPushButton::clicked, this, [this] { addToStations(selectedRow()); });
  connect(w.homepageButton, &QPushButton::clicked, this, [this] { openHomepage(selectedRow()); });
  connect(w.results, &QTableView::activated, this, [this](const QModelIndex& index) { listen(index.row()); });
  connect(w.results->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &FindStationsWindow::updateButtons);
  // The selection model drops its current row on a reset without emitting a signal, so
  // currentRowChanged alone would leave the buttons enabled for a row that is gone.
  connect(results_, &QAbstractItemModel::modelReset, this, &FindStationsWindow::updateButtons);
  connect(w.results, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The position is in the viewport's coordinates, not the table's with its header; indexAt()
    // takes it as it is, and exec() below maps it from the viewport.
    const QModelIndex index = widgets_.results->indexAt(at);
    if (!index.isValid()) return;
    widgets_.results->selectRow(index.row());
    QMenu menu(widgets_.results);
    const int row = index.row();
    menu.addAction(tr("&Listen"), this, [this, row] { listen(row); });
    menu.addAction(tr("&Add to my stations"), this, [this, row] { addToStations(row); });
    menu.addAction(tr("Open &homepage"), this, [this, row] { openHomepage(row); })
        ->setEnabled(!results_->station(row).homepage.isEmpty());
    menu.exec(widgets_.results->viewport()->mapToGlobal(at));
  });
  // The next page is asked for while rows are still left to scroll through.
  connect(w.results->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    const QScrollBar* bar = widgets_.results->verticalScrollBar();
    // The distance left to scroll, counted in steps. With a maximum of 80, a value of 62 and a
    // step of 1, 18 rows are left, which is within kRowsAhead, so the next page is asked for. The
    // max() keeps a step of 0 from dividing by zero.
    const int rowsLeft = (bar->maximum() - value) / std::max(1, bar->singleStep());
    if (rowsLeft <= kRowsAhead && results_->canFetchMore(QModelIndex())) results_->fetchMore(QModelIndex());
  });
  // The model does not know the directory: it asks for further rows and for icons through these
  // two callbacks.
  results_->setMoreWanted([this] { nextPage(); });
  results_->setIconWanted([this](const DirectoryStation& station) { fetchIcon(station); });
  // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// The filter lists are asked for on the first showing; later ones ask again only if a list failed
// in between.
void FindStationsWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!filtersAsked_) fillFilters();
  widgets_.nameField->setFocus();
}

void FindStationsWindow::fillFilters() {
  // Set before the answers come, so that a search started meanwhile does not ask for the lists a
  // second time.
  filtersAsked_ = true;
  const QPointer<FindStationsWindow> alive(this);
  // Makes the callback for one box; byCode says whether its entries are kept by code or by name.
  const auto filler = [this, alive](QComboBox* box, bool byCode) {
    return [this, alive, box, byCode](const Result<QList<FilterValue>>& result) {
      if (alive) fillFilter(box, result, byCode);
    };
  };
  parts_.directory.tags(filler(widgets_.tagBox, false));
  parts_.directory.countries(filler(widgets_.countryBox, true));
  parts_.directory.languages(filler(widgets_.languageBox, false));
}

void FindStationsWindow::fillFilter(QComboBox* box, const Result<QList<FilterValue>>& result, bool byCode) {
  if (!result.ok()) {
    // Asked again with the next search; the boxes keep what they hold.
    filtersAsked_ = false;
    say(result.error);
    return;
  }
  // Remembered by value, since the entry's position may differ in the new list.
  const QString chosen = box->currentData().toString();
  const QSignalBlocker quiet(box);
  while (box->count() > 1) box->removeItem(1);
  for (const FilterValue& value : result.value) {
    // The key is what query() sends, the label what the user reads: a country named Germany with
    // code DE and 1234 stations shows as "Germany (1,234)" in an English locale and is searched
    // for as "DE". A value without a key could not be told from "any", so it is skipped.
    const QString key = byCode ? value.code : value.name;
    if (key.isEmpty()) continue;
    box->addItem(QStringLiteral("%1 (%2)").arg(value.name, QLocale().toString(value.stationCount)), key);
  }
  // findData() gives -1 when the value chosen before is no longer listed; max() turns that into
  // entry 0, no filter.
  box->setCurrentIndex(std::max(0, box->findData(chosen)));
}

directory::SearchQuery FindStationsWindow::query() const {
  const Widgets& w = widgets_;
  directory::SearchQuery query;
  query.name = w.nameField->text().trimmed();
  query.tag = w.tagBox->currentData().toString();
  query.countryCode = w.countryBox->currentData().toString();
  query.language = w.languageBox->currentData().toString();
  query.order = static_cast<SearchOrder>(w.orderBox->currentData().toInt());
  // Names from A, every other order highest first.
  query.reverse = query.order != SearchOrder::Name;
  // The check box asks to show failing stations, the query to hide them, hence the negation.
  query.hideBroken = !w.showFailing->isChecked();
  query.limit = kPageSize;
  return query;
}

void FindStationsWindow::search() {
  if (!filtersAsked_) fillFilters();
  // An answer to the old search must not land in the table as the first page of the new one.
  if (pageCall_ != 0) parts_.directory.cancel(pageCall_);
  // Stops scrolling through the old rows from asking for a further page until the first page of
  // the new search is in.
  results_->setMayHaveMore(false);
  // Kept as a copy: later pages have to belong to this search even if the fields are edited
  // meanwhile.
  shown_ = query();
  nextOffset_ = 0;
  say(tr("Searching..."));
  const QPointer<FindStationsWindow> alive(this);
  pageCall_ = parts_.directory.search(shown_, [this, alive](const Result<directory::SearchPage>& result) {
    if (alive) pageArrived(result, true);
  });
}

void FindStationsWindow::nextPage() {
  // Starts from shown_ and not from query(), so that a name typed but not yet searched for does
  // not mix two searches in one table.
  directory::SearchQuery next = shown_;
  next.offset = nextOffset_;
  say(tr("Finding more stations..."));
  const QPointer<FindStationsWindow> alive(this);
  pageCall_ = parts_.directory.search(next, [this, alive](const Result<directory::SearchPage>& result) {
    if (alive) pageArrived(result, false);
  });
}

void FindStationsWindow::pageArrived(const Result<directory::SearchPage>& result, bool first) {
  // Cleared first, on failure too: the call is over, and neither search() nor the destructor
  // should cancel it.
  pageCall_ = 0;
  if (!result.ok()) {
    // The table keeps what it showed; scrolling on tries the next page again.
    const int shown = results_->rowCount();
    say(shown == 0 ? result.error
                   : result.error + tr(" The %1 stations below are from before.").arg(QLocale().toString(shown)));
    // After a failed first page the rows belong to the earlier search while shown_ already
    // describes the new one, so fetching more would append foreign rows. After a failed later page
    // both still agree, and nextOffset_ has not moved, so the same page is asked for again.
    results_->setMayHaveMore(!first && shown > 0);
    return;
  }
  const directory::SearchPage& page = result.value;
  if (first) {
    results_->replace(page.stations);
    widgets_.results->scrollToTop();
  } else {
    results_->append(page.stations);
  }
  // Counts the records received, not the rows added, so dropped records do not shift the paging:
  // offset 100 with 100 received goes on at 200, even if fewer were shown.
  nextOffset_ = page.offset + page.received;
  results_->setMayHaveMore(page.mayHaveMore);
  const int shown = results_->rowCount();
  // An empty table alone is not the end of the search: the records so far may all have been
  // dropped while later pages still hold stations.
  if (shown == 0 && !page.mayHaveMore) {
    say(tr("No station matches the search."));
  } else if (page.mayHaveMore) {
    say(tr("%1 stations shown; more come as you scroll down.").arg(QLocale().toString(shown)));
  } else {
    say(shown == 1 ? tr("1 station found.") : tr("%1 stations found.").arg(QLocale().toString(shown)));
  }
  emit pageShown();
  // A page whose every record was dropped shows nothing to scroll: the next is asked
  // for at once.
  if (page.stations.isEmpty() && page.mayHaveMore) results_->fetchMore(QModelIndex());
}

void FindStationsWindow::fetchIcon(const DirectoryStation& station) {
  const QPointer<FindStationsWindow> alive(this);
  // The uuid is copied into the callback because the reference may not outlive this call, and
  // because the rows may have changed by the time the icon comes.
  parts_.directory.icons().fetch(station, [this, alive, uuid = station.uuid](const QString& path) {
    if (!alive || path.isEmpty()) return;
    results_->setIcon(uuid, QIcon(path));
    // The callback is optional, so it is tested before the call.
    if (parts_.iconSaved) parts_.iconSaved(uuid);
  });
}

// The row of the table's current cell, or -1 for none; the methods taking a row ignore -1.
int FindStationsWindow::selectedRow() const {
  const QModelIndex current = widgets_.results->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void FindStationsWindow::updateButtons() {
  const int row = selectedRow();
  const bool station = row >= 0 && row < results_->rowCount();
  widgets_.listenButton->setEnabled(station);
  widgets_.addButton->setEnabled(station);
  // The check of station comes first, so no row outside the model is read.
  widgets_.homepageButton->setEnabled(station && !results_->station(row).homepage.isEmpty());
}

// A row out of range does nothing, so callers may pass selectedRow() unchecked. Playing does not
// add the station to the list.
void FindStationsWindow::listen(int row) {
  if (row < 0 || row >= results_->rowCount()) return;
  const DirectoryStation& found = results_->station(row);
  parts_.listen(Playable(found));
  // The icon goes to the desktop's media controls too: a station listened to before
  // its row was shown has it fetched now.
  fetchIcon(found);
  // The directory counts each start by a user; the session's reconnects never come here.
  parts_.directory.countClick(found.uuid, [](const Result<QString>&) {});
}

void FindStationsWindow::addToStations(int row) {
  if (row < 0 || row >= results_->rowCount()) return;
  // Built once here, so the checks below compare the same address and id that addStation() is
  // given.
  const stations::Station station = Playable(results_->station(row));
  // A second click on Add would list the station twice; the id tells it apart where
  // the list keeps ids, and its address where it does not (or it was added by hand).
  int listed = parts_.stations.rowOfAddress(station.address);
  // This row walks the user's station list and hides the parameter, which is a row of the results.
  // The loop is skipped when the address was found or the station has no id.
  for (int row = 0; listed < 0 && !station.directoryId.isEmpty() && row < parts_.stations.rowCount(); ++row) {
    if (parts_.stations.directoryId(row) == station.directoryId) listed = row;
  }
  if (listed >= 0) {
    say(tr("\"%1\" is in your stations already.").arg(parts_.stations.name(listed)));
    return;
  }
  const stations::EditResult added = parts_.stations.addStation(
      {station.name, station.address, station.group.value_or(QString()), station.directoryId});
  // A refused addition is told in the list's own words.
  say(added.ok ? tr("\"%1\" is added to your stations.").arg(station.name) : added.message);
}

void FindStationsWindow::openHomepage(int row) {
  if (row < 0 || row >= results_->rowCount()) return;
  const QString homepage = results_->station(row).homepage;
  if (!homepage.isEmpty()) parts_.desktop.openUrl(QUrl(homepage));
}

void FindStationsWindow::say(const QString& text) {
  widgets_.status->setText(text);
}
