/*
 * Turns raw stream bytes into display text and splits header blocks into lines. ReportsFromHeaders
 * walks the lines from BlockLines and copies the values it recognises, still undecoded;
 * DecodeStreamText is the step that makes text of such bytes.
 */
#include "player/playback/status_text.h"

#include <cstring>

#include "platform/audio/include/station_text.h"
#include "platform/codepage/codepage.h"

namespace playback {

namespace {

constexpr std::string_view kStationHeader = "icy-name:";
constexpr std::string_view kBitrateHeader = "icy-br:";

}  // namespace

std::u16string DecodeStreamText(std::string_view bytes) {
  return codepage::DecodeUtf8(quillaudio::station_text(bytes));
}

std::u16string StationNameText(std::string_view name) {
  // For "Radio Import" the match is at 6 and 5 bytes are kept, "Radio". The check for 0 below
  // stops the unsigned subtraction from wrapping round and keeping the whole name.
  const std::size_t at = name.find("Import");
  if (at == std::string_view::npos) return DecodeStreamText(name);
  // "Import" starts at byte at (from 0): the at - 1 bytes before the character in front
  // of it are kept, nothing when it starts the name.
  return DecodeStreamText(name.substr(0, at == 0 ? 0 : at - 1));
}

std::optional<std::int32_t> BufferingProgress(std::uint64_t figure) {
  // As a signed number the all-ones failure value becomes -1 and is turned away together with 0. A
  // figure of 30 still missing reports 70.
  const auto missing = static_cast<std::int64_t>(figure);
  if (missing <= 0) return std::nullopt;
  return static_cast<std::int32_t>(100 - missing);
}

std::vector<std::string_view> BlockLines(const char* block) {
  std::vector<std::string_view> lines;
  if (block == nullptr) return lines;
  // The views point into the block, so they are valid only as long as it is. The closing empty
  // line is what ends the loop.
  for (const char* line = block; *line != '\0'; line += std::strlen(line) + 1) lines.emplace_back(line);
  return lines;
}

std::u16string ServerStatusText(const char* block) {
  return DecodeStreamText(block == nullptr ? std::string_view() : std::string_view(block));
}

std::vector<HeaderReport> ReportsFromHeaders(const char* block) {
  std::vector<HeaderReport> reports;
  for (const std::string_view line : BlockLines(block)) {
    if (line.starts_with(kStationHeader)) {
      reports.push_back({HeaderField::StationName, std::string(line.substr(kStationHeader.size()))});
    } else if (line.starts_with(kBitrateHeader)) {
      reports.push_back({HeaderField::Bitrate, std::string(line.substr(kBitrateHeader.size()))});
    }
  }
  return reports;
}

}  // namespace playback
