#pragma once
// The playlists kept beside these tests.

#include <fstream>
#include <stdexcept>
#include <string>

// Throws for a file that is not there, so that a misspelt name fails its test.
inline std::string ReadTestData(const std::string& name) {
  const std::string path = std::string(QUILLON_SOURCE_DIR) + "/tests/audio_parsers/data/" + name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no test data file " + path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
