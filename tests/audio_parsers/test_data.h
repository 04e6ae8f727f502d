#pragma once
// The playlists kept beside these tests.

#include <fstream>
#include <string>

inline std::string ReadTestData(const std::string& name) {
  std::ifstream in(std::string(QUILLON_SOURCE_DIR) + "/tests/audio_parsers/data/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
