#include "bench/micro/bench_input.h"

#include <cstdlib>
#include <exception>

#include "catalogue/playlist_lines.h"
#include "catalogue/playlist_reader.h"
#include "catalogue/title_pattern.h"
#include "platform/fileio/file_access.h"

namespace bench {
namespace {

struct Playlist {
  std::string bytes;
  std::string problem;
};

Playlist Load() {
  const char* path = std::getenv("QUILLON_MICRO_PLAYLIST");
  if (path == nullptr || *path == '\0') return {{}, "QUILLON_MICRO_PLAYLIST names no playlist"};
  try {
    std::string bytes = fileio::ReadWholeFile(path);
    if (bytes.empty()) return {{}, std::string("the playlist ") + path + " is empty"};
    // The first parse in a process grows the heap and takes a page fault for every
    // page it touches, three times the cost of the next ones; without this, whichever
    // benchmark ran first would carry it. bench/startup.sh measures that first parse.
    catalogue::ReadPlaylist(catalogue::SplitPlaylistText(bytes));
    return {std::move(bytes), {}};
  } catch (const std::exception& e) {
    return {{}, std::string("cannot read the playlist ") + path + ": " + e.what()};
  }
}

// Benchmarks run one after another on the main thread; the statics are filled on first use.
const Playlist& ThePlaylist() {
  static const Playlist playlist = Load();
  return playlist;
}

}  // namespace

const std::string& PlaylistBytes() {
  return ThePlaylist().bytes;
}

const std::string& PlaylistProblem() {
  return ThePlaylist().problem;
}

const std::vector<std::u16string>& PlaylistTitles() {
  static const std::vector<std::u16string> titles = [] {
    std::vector<std::u16string> found;
    for (const std::u16string& line : catalogue::SplitPlaylistText(PlaylistBytes())) {
      if (!catalogue::IsEntryLine(line)) continue;
      if (auto title = catalogue::MatchTitle(line)) found.push_back(std::move(*title));
    }
    return found;
  }();
  return titles;
}

}  // namespace bench
