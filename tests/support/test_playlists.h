#pragma once
// The test playlists: real playlists from public repositories, byte-exact, in one
// folder (tests/playlists/SOURCES.md says where each one comes from).

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace test_support {

inline std::filesystem::path PlaylistFolder() {
  return std::filesystem::path(QUILLON_SOURCE_DIR) / "tests/playlists";
}

// The bytes of one playlist. Throws for a file that is not there, so that a misspelt
// name fails its test.
inline std::string ReadTestPlaylist(const std::string& name) {
  const std::filesystem::path path = PlaylistFolder() / name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no test playlist " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_support
