/*
 * Builds a recording's file name from outside text within a fixed byte budget. Name and title are
 * cleaned first, then shortened together, and only then joined with the time stamp, copy number
 * and extension, whose largest sizes were set aside beforehand. Cuts fall between UTF-8
 * characters, so the limits count bytes without splitting one.
 */
#include "platform/audio/record/file_name.h"

#include <algorithm>
#include <cstdio>

#include "platform/audio/include/station_text.h"
#include "platform/codepage/codepage.h"

namespace quillaudio {

namespace {

// " YYYY-MM-DD HH.MM.SS", " - ", " (9999)" and the longest extension.
constexpr size_t kStampBytes = 20;
constexpr size_t kTitleSeparatorBytes = 3;
constexpr size_t kCopyBytes = 7;
constexpr size_t kExtensionBytes = 5;
// 255 - 20 - 3 - 7 - 5 leaves 220 bytes for name and title together.
constexpr size_t kNameBudget = kMaxFileNameBytes - kStampBytes - kTitleSeparatorBytes - kCopyBytes - kExtensionBytes;
// The fallback when nothing of the station's name is left.
constexpr std::string_view kUnnamed = "Recording";

// A character that a file name does not show: C0 and C1 controls, DEL.
bool is_control(std::string_view character) {
  const auto first = static_cast<unsigned char>(character[0]);
  if (first < 0x20 || first == 0x7F) return true;
  // U+0080..U+009F are encoded as C2 80..C2 9F.
  return character.size() == 2 && first == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

void trim_end(std::string& out) {
  while (!out.empty() && (out.back() == ' ' || out.back() == '.')) out.pop_back();
}

}  // namespace

std::string cut_utf8(std::string_view text, size_t max_bytes) {
  size_t end = 0;
  while (end < text.size()) {
    const size_t length = std::max<size_t>(codepage::Utf8SequenceLength(text, end), 1);
    // Stops before a character that would cross the limit; the minimum length of 1 above keeps the
    // loop moving.
    if (end + length > max_bytes) break;
    end += length;
  }
  return std::string(text.substr(0, end));
}

std::string file_name_part(std::string_view text) {
  const std::string utf8 = station_text(text);
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = std::max<size_t>(codepage::Utf8SequenceLength(utf8, i), 1);
    std::string_view character(utf8.data() + i, length);
    i += length;
    // Tabs and line breaks are control characters too, so they are tested as white space first:
    // they separate words, while other controls vanish without a gap.
    const bool space = character == " " || character == "\t" || character == "\n" || character == "\r";
    if (space || is_control(character)) {
      if (space && !out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    if (character == "/" || character == "\\") character = "-";
    // Dropping a dot at the start or after a dot or space turns "../a" into "-a", as the slash has
    // become a dash.
    if (character == "." && (out.empty() || out.back() == '.' || out.back() == ' ')) continue;
    out += character;
  }
  trim_end(out);
  return out;
}

std::string recording_file_name(const RecordingName& parts, int copy) {
  std::string name = file_name_part(parts.name);
  std::string title = file_name_part(parts.title);
  if (name.empty()) name = kUnnamed;
  const size_t budget = title.empty() ? kNameBudget + kTitleSeparatorBytes : kNameBudget;
  if (name.size() + title.size() > budget) {
    // The longer part gives way first, down to half of what there is room for.
    const size_t half = budget / 2;
    // With a budget of 220, a name of 50 and a title of 200 give 50 and 170; 150 and 200 give 110
    // each.
    if (title.size() > half) title = cut_utf8(title, std::max(half, budget - std::min(name.size(), half)));
    name = cut_utf8(name, budget - title.size());
    // A cut can expose a space or dot at the end; trimming only shortens, so the budget still
    // holds.
    trim_end(name);
    trim_end(title);
  }
  char stamp[32];
  const std::tm& t = parts.local_time;
  // The remainders hold nonnegative fields to their printed width, matching kStampBytes.
  std::snprintf(stamp, sizeof stamp, " %04d-%02d-%02d %02d.%02d.%02d", (t.tm_year + 1900) % 10000, (t.tm_mon + 1) % 100,
                t.tm_mday % 100, t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
  std::string out = name + stamp;
  if (!title.empty()) out += " - " + title;
  if (copy > 1) out += " (" + std::to_string(std::min(copy, 9999)) + ")";
  out += cut_utf8(parts.extension, kExtensionBytes);
  return out;
}

}  // namespace quillaudio
