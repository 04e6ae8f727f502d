#pragma once
// "Recent titles": every title heard, newest first, with its station and the time it
// came. A title can be copied, looked up on the web (the search address is a setting:
// "%s" in it stands for the title), and the list cleared.

#include <QAbstractTableModel>
#include <QString>
#include <QWidget>

class Desktop;
class QPushButton;
class QTableView;

namespace history {
class RecentTitlesModel;
}

// The titles as a table of three columns: time, station, title. Follows its list.
class RecentTitlesTable : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Time, Station, Title, kColumns };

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
  RecentTitlesWindow(history::RecentTitlesModel& titles, Desktop& desktop, QString searchPattern,
                     QWidget* parent);

  // The title of the selected row, or of the newest when none is selected.
  QString chosenTitle() const;
  void copyTitle();
  void searchTitle();
  void clearList();

 private:
  void updateButtons();

  history::RecentTitlesModel& titles_;
  Desktop& desktop_;
  QString searchPattern_;
  QTableView* table_;
  QPushButton* copyButton_;
  QPushButton* searchButton_;
  QPushButton* clearButton_;
};
