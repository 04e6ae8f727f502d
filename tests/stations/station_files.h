#pragma once
// A program folder for the station list's tests: favorites.m3u or a stations folder
// written as a user would have them, read back byte for byte.

#include <QAbstractItemModelTester>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "player/stations/station_list_model.h"
#include "player/stations/station_store.h"
#include "tests/support/temp_dir.h"

namespace stationtest {

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::string_view bytes);
// name -> bytes of every file in folder.
std::map<std::string, std::string> ReadFolder(const std::filesystem::path& folder);

// The changes of rows a store hands its handler, each with the row counts before and
// after its apply: a change whose rows moved outside it shows as counts that do not
// fit its kind.
class RowChangeLog {
 public:
  struct Entry {
    stations::RowChange change;
    int before = 0;
    int after = 0;
  };
  explicit RowChangeLog(stations::StationStore& store);
  // The kinds, in order.
  std::vector<stations::RowChange::Kind> Kinds() const;
  const std::vector<Entry>& Entries() const { return entries_; }
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

// The names of a store's rows.
QStringList Names(const stations::StationStore& store);

// A program folder and the station list over it, watched by Qt's model tester, which
// fails the test on any model signal out of order.
class ProgramFolder {
 public:
  ProgramFolder();
  const std::filesystem::path& Path() const { return dir_.Path(); }
  std::filesystem::path Favorites() const { return Path() / "favorites.m3u"; }
  std::filesystem::path Backup() const { return Path() / "favorites.m3u.bak"; }
  std::filesystem::path Stations() const { return Path() / "stations"; }

  // Writes favorites.m3u and loads the list from it.
  stations::StationListModel& LoadPlaylist(std::string_view bytes);
  // Creates the stations folder with these files and loads the list from it.
  stations::StationListModel& LoadFolder(const std::map<std::string, std::string>& files);

  QStringList Names() const;

 private:
  stations::StationListModel& Load();

  test_support::TempDir dir_;
  std::unique_ptr<stations::StationListModel> model_;
  std::unique_ptr<QAbstractItemModelTester> tester_;
};

}  // namespace stationtest
