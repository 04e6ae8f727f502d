/*
 * Measures loudness by putting the samples in a temporary file as raw floats, running the ffmpeg
 * command over it and searching the printed text for the figure.
 */
#include "tests/support/ffmpeg_loudness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/temp_dir.h"

namespace test_support {

double FfmpegIntegratedLoudness(std::span<const float> interleavedStereo, int sampleRate) {
  const TempDir dir("loudness-");
  const auto file = dir.Path() / "sound.f32";
  // The stream is a temporary, closed at the end of this statement, so the samples are on file
  // before ffmpeg opens it.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(interleavedStereo.data()),
             static_cast<std::streamsize>(interleavedStereo.size_bytes()));
  // ffmpeg prints the filter's summary on stderr; 2>&1 brings it into the pipe that is read below.
  const std::string command = "ffmpeg -hide_banner -nostats -f f32le -ar " + std::to_string(sampleRate) +
                              " -ac 2 -i '" + file.string() + "' -af ebur128 -f null - 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    pclose(pipe);
  }
  std::smatch match;
  // The summary at the end: "Integrated loudness: ... I: -23.0 LUFS".
  if (!std::regex_search(output, match, std::regex(R"(Integrated loudness:\s+I:\s+(-?[0-9.]+) LUFS)"))) {
    ADD_FAILURE() << "ffmpeg gave no integrated loudness:\n" << output;
    return 0;
  }
  return std::stod(match[1]);
}

}  // namespace test_support
