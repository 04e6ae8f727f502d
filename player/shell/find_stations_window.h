#pragma once
// "Find stations": the community station directory searched from the player. A name
// to search for, filters for tag, country and language from the directory's own
// lists, the order, and the stations that failed the directory's last check on
// request; the results page in as the table scrolls. A station is listened to at
// once without being added, added to the station list (its group its first tag, its
// directory id kept), or its homepage opened.
//
// The directory is asked for nothing before the window first shows. What fails (no
// connection, the directory down) is said in the window's status line; the results
// shown stay, and nothing else of the player waits for the directory.

#include <QWidget>

#include <functional>

#include "player/directory/directory_client.h"
#include "player/stations/station.h"

class AnnouncingLabel;
class DesktopServices;
class DirectoryResultsModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace stations {
class StationListModel;
}

// UI thread only.
class FindStationsWindow : public QWidget {
  Q_OBJECT

 public:
  // Stations asked for at a time.
  static constexpr int kPageSize = 100;

  struct Parts {
    directory::DirectoryClient& directory;
    stations::StationListModel& stations;
    DesktopServices& desktop;
    // Plays a station that is not in the list, as a listed one plays.
    std::function<void(const stations::Station& station)> listen;
    // A station's icon is saved now (it may have been listened to before it came).
    std::function<void(const QString& directoryId)> iconSaved;
  };

  struct Widgets {
    QLineEdit* nameField;
    QComboBox* tagBox;
    QComboBox* countryBox;
    QComboBox* languageBox;
    QComboBox* orderBox;
    QCheckBox* showFailing;
    QPushButton* searchButton;
    QTableView* results;
    // Read and announced to screen readers as it changes.
    AnnouncingLabel* status;
    QPushButton* listenButton;
    QPushButton* addButton;
    QPushButton* homepageButton;
  };

  FindStationsWindow(Parts parts, QWidget* parent);
  ~FindStationsWindow() override;

  const Widgets& widgets() const { return widgets_; }
  DirectoryResultsModel& results() const { return *results_; }
  // The search the fields describe, from its first page.
  directory::SearchQuery query() const;

 public slots:
  void search();
  void listen(int row);
  void addToStations(int row);
  void openHomepage(int row);

 signals:
  // A page of results is in the table (the first of a search, or a later one).
  void pageShown();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void createWidgets();
  void connectWidgets();
  void fillFilters();
  void fillFilter(QComboBox* box, const directory::Result<QList<directory::FilterValue>>& result, bool byCode);
  void nextPage();
  void pageArrived(const directory::Result<directory::SearchPage>& result, bool first);
  void fetchIcon(const directory::DirectoryStation& station);
  void updateButtons();
  int selectedRow() const;
  void say(const QString& text);

  Parts parts_;
  Widgets widgets_{};
  DirectoryResultsModel* results_;  // child of this window
  // The search whose pages the table shows, and where its next page starts.
  directory::SearchQuery shown_;
  int nextOffset_ = 0;
  // The page call under way (0: none); a new search cancels it.
  directory::DirectoryClient::RequestId pageCall_ = 0;
  // The filter lists asked for, or in the boxes.
  bool filtersAsked_ = false;
  int filterFailures_ = 0;
};
