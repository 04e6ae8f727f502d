#include "player/playback/status_text.h"

#include <cstring>

#include "platform/codepage/codepage.h"

namespace playback {

namespace {

constexpr std::string_view kStationHeader = "icy-name:";
constexpr std::string_view kBitrateHeader = "icy-br:";

std::u16string Ascii(std::string_view text) { return std::u16string(text.begin(), text.end()); }

}  // namespace

std::string_view MessageText(LPARAM param) {
  const char* text = reinterpret_cast<const char*>(param);
  return text == nullptr ? std::string_view() : std::string_view(text);
}

std::u16string DecodeStreamText(std::string_view bytes) { return codepage::DecodeAnsi(bytes, codepage::kUtf8); }

std::u16string StationNameText(std::string_view name) {
  const std::size_t at = name.find("Import");
  if (at == std::string_view::npos) return DecodeStreamText(name);
  // at is p - 1; the character in front of "Import" goes too.
  return codepage::DecodeAnsi(name.substr(0, at == 0 ? 0 : at - 1));
}

std::u16string BufferingText(std::int32_t percent) {
  return u"buffering... " + Ascii(std::to_string(percent)) + u"%";
}

std::optional<std::int32_t> BufferingProgress(QWORD figure) {
  const auto missing = static_cast<std::int64_t>(figure);
  if (missing <= 0) return std::nullopt;
  return static_cast<std::int32_t>(100 - missing);
}

std::vector<std::string_view> BlockLines(const char* block) {
  std::vector<std::string_view> lines;
  if (block == nullptr) return lines;
  for (const char* line = block; *line != '\0'; line += std::strlen(line) + 1) lines.emplace_back(line);
  return lines;
}

std::vector<StatusReport> ReportsFromHeaders(const char* block) {
  std::vector<StatusReport> reports;
  for (const std::string_view line : BlockLines(block)) {
    if (line.starts_with(kStationHeader)) {
      reports.push_back({PS_STATION, std::string(line.substr(kStationHeader.size()))});
    } else if (line.starts_with(kBitrateHeader)) {
      reports.push_back({PS_BITRATE, "bitrate: " + std::string(line.substr(kBitrateHeader.size()))});
    }
  }
  return reports;
}

std::u16string AudioErrorText(std::u16string_view text, int code) {
  return std::u16string(text) + u"\r\n(error code: " + Ascii(std::to_string(code)) + u")";
}

}  // namespace playback
