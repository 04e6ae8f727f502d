/*
 * Shows the titles heard as a table, with buttons that act on one of them. RecentTitlesTable
 * stores no rows: it reads the shared RecentTitlesModel on demand and passes that list's change
 * signals on, which keeps the view and its selection in step. The buttons, the copy shortcut and a
 * double click lead to handlers that get their row from chosen(). updateButtons() runs after a
 * move to another row, a change of the list, a try to listen or save, and when the window is
 * shown, because what is still kept can change while the list does not.
 */
#include "player/shell/recent_titles_window.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

#include "player/history/recent_titles_model.h"
#include "player/history/title_search.h"
#include "player/shell/desktop_services.h"

// Row numbers go through unchanged, since this table shows its source's rows one to one and in the
// same order. It holds only a reference, so titles must outlive it.
RecentTitlesTable::RecentTitlesTable(history::RecentTitlesModel& titles, QObject* parent)
    : QAbstractTableModel(parent), titles_(titles) {
  // Each change passed on as it is, so that the selected title stays selected when a
  // new one comes in above it or the oldest goes.
  connect(&titles_, &QAbstractItemModel::rowsAboutToBeInserted, this,
          [this](const QModelIndex&, int first, int last) { beginInsertRows(QModelIndex(), first, last); });
  // Each begin call must come before the source changes and each end call after it: rowCount()
  // reads the source directly, and Qt expects the old count at the one and the new count at the
  // other.
  connect(&titles_, &QAbstractItemModel::rowsInserted, this, [this] { endInsertRows(); });
  connect(&titles_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
          [this](const QModelIndex&, int first, int last) { beginRemoveRows(QModelIndex(), first, last); });
  connect(&titles_, &QAbstractItemModel::rowsRemoved, this, [this] { endRemoveRows(); });
  // A reset drops the view's selection, so chosen() then falls back to the newest title.
  connect(&titles_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
  connect(&titles_, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
}

// A valid parent is a cell, and the cells of a table have no children.
int RecentTitlesTable::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : titles_.rowCount();
}

int RecentTitlesTable::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

// The tool tip gives the same text as the cell, so a title cut off by its column can still be read
// in full.
QVariant RecentTitlesTable::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
  const history::RecentTitle& entry = titles_.entry(index.row());
  switch (index.column()) {
    case Time:
      return QLocale().toString(entry.when.toLocalTime(), QLocale::ShortFormat);
    case Station:
      return entry.station;
    case Title:
      return entry.title;
    default:
      return {};
  }
}

QVariant RecentTitlesTable::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case Time:
      return tr("Time");
    case Station:
      return tr("Station");
    case Title:
      return tr("Title");
    default:
      return {};
  }
}

RecentTitlesWindow::RecentTitlesWindow(history::RecentTitlesModel& titles, DesktopServices& desktop,
                                       QString searchPattern, KeptTitleCommands kept, QWidget* parent)
    : QWidget(parent, Qt::Window),
      titles_(titles),
      desktop_(desktop),
      searchPattern_(std::move(searchPattern)),
      kept_(std::move(kept)) {
  setObjectName(QStringLiteral("recentTitlesWindow"));
  setWindowTitle(tr("Recent titles"));
  resize(560, 380);
  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("recentTitles"));
  table_->setAccessibleName(tr("Recent titles"));
  table_->setAccessibleDescription(tr("The titles heard, newest first"));
  // setModel() takes no ownership, so the table model is made a child of the view and is deleted
  // with it.
  table_->setModel(new RecentTitlesTable(titles_, table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setColumnWidth(RecentTitlesTable::Time, 130);
  table_->setColumnWidth(RecentTitlesTable::Station, 150);

  // The accessible name is passed separately because the visible text carries the "&" of its
  // keyboard mnemonic.
  const auto button = [this](const QString& text, const QString& name) {
    auto* b = new QPushButton(text, this);
    b->setAccessibleName(name);
    return b;
  };
  copyButton_ = button(tr("&Copy title"), tr("Copy title"));
  searchButton_ = button(tr("&Search the web"), tr("Search the web"));
  clearButton_ = button(tr("C&lear list"), tr("Clear list"));
  listenButton_ = button(tr("&Listen again"), tr("Listen again"));
  saveButton_ = button(tr("Sa&ve from its start"), tr("Save from its start"));
  listenButton_->setAccessibleDescription(tr("Plays the title again from its start, while it is kept"));
  saveButton_->setAccessibleDescription(tr("Saves the station from the title's start, while it is kept"));
  QPushButton* closeButton = button(tr("Close"), tr("Close"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {copyButton_, searchButton_, listenButton_, saveButton_, clearButton_}) buttons->addWidget(b);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  layout->addLayout(buttons);

  connect(copyButton_, &QPushButton::clicked, this, &RecentTitlesWindow::copyTitle);
  connect(searchButton_, &QPushButton::clicked, this, &RecentTitlesWindow::searchTitle);
  connect(clearButton_, &QPushButton::clicked, this, &RecentTitlesWindow::clearList);
  connect(listenButton_, &QPushButton::clicked, this, &RecentTitlesWindow::listenAgain);
  connect(saveButton_, &QPushButton::clicked, this, &RecentTitlesWindow::saveFromStart);
  // Must follow setModel(), which gives the view a new selection model; a connection made before
  // it would stay with the old one.
  connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &RecentTitlesWindow::updateButtons);
  connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
  // Both shortcuts have Qt's default window-wide context, so they also work while a button has the
  // focus.
  connect(new QShortcut(QKeySequence::Copy, table_), &QShortcut::activated, this, &RecentTitlesWindow::copyTitle);
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
  connect(table_, &QTableView::doubleClicked, this, &RecentTitlesWindow::searchTitle);
  // A reset clears the selection without sending currentRowChanged, so the list's own signals are
  // needed to bring the buttons up to date.
  connect(table_->model(), &QAbstractItemModel::modelReset, this, &RecentTitlesWindow::updateButtons);
  connect(table_->model(), &QAbstractItemModel::rowsInserted, this, &RecentTitlesWindow::updateButtons);
  connect(table_->model(), &QAbstractItemModel::rowsRemoved, this, &RecentTitlesWindow::updateButtons);
  updateButtons();
}

// Row 0 is the newest title and stands in when no row is selected; null means an empty list. The
// pointer leads into the model's own entries, so use it before the list changes.
const history::RecentTitle* RecentTitlesWindow::chosen() const {
  if (titles_.rowCount() == 0) return nullptr;
  const QModelIndexList selected = table_->selectionModel()->selectedRows();
  return &titles_.entry(selected.isEmpty() ? 0 : selected.first().row());
}

QString RecentTitlesWindow::chosenTitle() const {
  const history::RecentTitle* entry = chosen();
  return entry != nullptr ? entry->title : QString();
}

// Asks again whether the start is kept, since the button may have been enabled some time ago. Only
// the kept function is tested for being set: whoever supplies it must supply listenAgain and save
// too, as calling an empty std::function throws.
void RecentTitlesWindow::listenAgain() {
  const history::RecentTitle* entry = chosen();
  if (entry != nullptr && kept_.kept && kept_.kept(*entry)) kept_.listenAgain(*entry);
  updateButtons();
}

void RecentTitlesWindow::saveFromStart() {
  const history::RecentTitle* entry = chosen();
  if (entry != nullptr && kept_.kept && kept_.kept(*entry)) kept_.save(*entry);
  updateButtons();
}

// With an empty list or an empty title the clipboard keeps what it holds.
void RecentTitlesWindow::copyTitle() {
  const QString title = chosenTitle();
  if (!title.isEmpty()) QApplication::clipboard()->setText(title);
}

void RecentTitlesWindow::searchTitle() {
  const QString title = chosenTitle();
  // A setting that gives no usable address falls back to the default search.
  QUrl url = history::TitleSearchUrl(searchPattern_, title);
  if (!url.isValid()) url = history::TitleSearchUrl(QString::fromLatin1(history::kDefaultTitleSearch), title);
  if (url.isValid()) desktop_.openUrl(url);
}

void RecentTitlesWindow::clearList() {
  if (titles_.rowCount() == 0) return;
  // The list cannot be brought back.
  if (!desktop_.askYesNo(this, {QString::fromLatin1(kProgramTitle), tr("Clear the list of recent titles?")})) return;
  // On success nothing is refreshed here; the buttons follow through the list's change signals.
  if (titles_.clear()) return;
  desktop_.showMessage(this, {QString::fromLatin1(kProgramTitle),
                              tr("The recent titles could not be cleared: %1 cannot be written.")
                                  .arg(QString::fromStdU16String(titles_.filePath().u16string())),
                              Message::Icon::None});
}

// Copy, search and clear need only a non-empty list, because chosen() then always finds a row.
// Listen and save also need the chosen title's start to be kept, and stay disabled when no kept
// function was given.
void RecentTitlesWindow::updateButtons() {
  const bool any = titles_.rowCount() > 0;
  for (QPushButton* b : {copyButton_, searchButton_, clearButton_}) b->setEnabled(any);
  const history::RecentTitle* entry = chosen();
  const bool kept = entry != nullptr && kept_.kept && kept_.kept(*entry);
  for (QPushButton* b : {listenButton_, saveButton_}) b->setEnabled(kept);
}

void RecentTitlesWindow::showEvent(QShowEvent* event) {
  // What is kept moves on while the window is hidden.
  QWidget::showEvent(event);
  updateButtons();
}
