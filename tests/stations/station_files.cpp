/*
 * Puts files on disk as exact bytes, builds a station list model over them, and reads files and
 * rows back for comparison. LoadPlaylist and LoadFolder write first and then call Load, which
 * replaces the model and its tester. RowChangeLog works on a store instead and notes its row count
 * on both sides of each change.
 */
#include "tests/stations/station_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace stationtest {

std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string, not as an error.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, std::string> ReadFolder(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Subfolders count as entries too, so the size of the map tells whether anything extra was
    // left behind.
    files[entry.path().filename().string()] = entry.is_directory() ? "<folder>" : ReadBytes(entry.path());
  }
  return files;
}

RowChangeLog::RowChangeLog(stations::StationStore& store) {
  // The store's rows change inside apply(), so the second count has to follow it. The handler
  // keeps pointers to this log and the store; both must stay in place while it can be called.
  store.setRowChangeHandler([this, &store](const stations::RowChange& change, const std::function<void()>& apply) {
    Entry entry{change, store.rowCount(), 0};
    apply();
    entry.after = store.rowCount();
    entries_.push_back(entry);
  });
}

std::vector<stations::RowChange::Kind> RowChangeLog::Kinds() const {
  std::vector<stations::RowChange::Kind> kinds;
  for (const Entry& entry : entries_) kinds.push_back(entry.change.kind);
  return kinds;
}

QStringList Names(const stations::StationStore& store) {
  QStringList names;
  for (std::size_t row = 0; row < store.rows().size(); ++row) names << store.rows().nameText(row);
  return names;
}

ProgramFolder::ProgramFolder() : dir_("quillon-stations-") {}

stations::StationListModel& ProgramFolder::Load() {
  // The tester watches the old model, so it goes first. References from an earlier load end here.
  tester_.reset();
  model_ = std::make_unique<stations::StationListModel>(Path());
  tester_ =
      std::make_unique<QAbstractItemModelTester>(model_.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
  // Loaded only now, so that the tester sees the signals of the load as well.
  model_->load();
  return *model_;
}

stations::StationListModel& ProgramFolder::LoadPlaylist(std::string_view bytes) {
  WriteBytes(Favorites(), bytes);
  return Load();
}

stations::StationListModel& ProgramFolder::LoadFolder(const std::map<std::string, std::string>& files) {
  std::filesystem::create_directory(Stations());
  for (const auto& [name, bytes] : files) WriteBytes(Stations() / name, bytes);
  return Load();
}

QStringList ProgramFolder::Names() const {
  QStringList names;
  for (int row = 0; row < model_->rowCount(); ++row) names << model_->name(row);
  return names;
}

}  // namespace stationtest
