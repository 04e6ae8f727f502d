#pragma once
// "Recent titles": every title heard, newest first, with its station and the time it
// came. A title can be copied, looked up on the web (the search address is a setting:
// "%s" in it stands for the title), and the list cleared, once the user says yes. The
// selection stays on its title while new ones come in. A title of the station
// playing whose start is still kept can be heard again or saved from its start.

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>

#include <functional>

class DesktopServices;
class QPushButton;
class QTableView;

namespace history {
class RecentTitlesModel;
struct RecentTitle;
}  // namespace history

// What the window may do with a title still kept of the station playing.
struct KeptTitleCommands {
  // The title's start is still kept.
  std::function<bool(const history::RecentTitle& title)> kept;
  std::function<void(const history::RecentTitle& title)> listenAgain;
  std::function<void(const history::RecentTitle& title)> save;
};

// The titles as a table of three columns: time, station, title. Follows its list.
class RecentTitlesTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Time, Station, Title, ColumnCount };

  RecentTitlesTable(history::RecentTitlesModel& titles, QObject* parent);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  history::RecentTitlesModel& titles_;
};

// UI thread only.
class RecentTitlesWindow : public QWidget {
  Q_OBJECT

 public:
  // titles and desktop outlive the window; searchPattern is the setting's address.
  RecentTitlesWindow(history::RecentTitlesModel& titles, DesktopServices& desktop, QString searchPattern,
                     KeptTitleCommands kept, QWidget* parent);

  // The title of the selected row, or of the newest when none is selected.
  QString chosenTitle() const;
  void copyTitle();
  void searchTitle();
  // Asks first; No keeps the list.
  void clearList();
  // The selected title (or the newest) from its start, while it is kept.
  void listenAgain();
  void saveFromStart();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The chosen row's entry, when there is one.
  const history::RecentTitle* chosen() const;
  void updateButtons();

  history::RecentTitlesModel& titles_;
  DesktopServices& desktop_;
  QString searchPattern_;
  KeptTitleCommands kept_;
  QTableView* table_;
  QPushButton* copyButton_;
  QPushButton* searchButton_;
  QPushButton* clearButton_;
  QPushButton* listenButton_;
  QPushButton* saveButton_;
};
