/*
 * Reads settings from INI-style text and writes them back by changing only the lines concerned.
 * SplitLines() cuts the text into offsets, and the section and key finders work on those, so the
 * other lines survive a write as they were. ReadSettingsFile() loads the text and
 * ParseStartupSettings() takes the values out, with defaults for what is missing.
 * WriteSettingsFile() reads the file again, sends the text through WithInteger() once for each
 * value and then replaces the file. Offsets fit only the text they were taken from, so each edit
 * splits its text anew.
 */
#include "player/shell/settings_file.h"

#include <algorithm>
#include <vector>

#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"

namespace settings {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

// One line of the file: its text runs from begin to end (without the line break),
// and the next line starts at next.
struct Line {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
};

// "a\r\nb" gives {0, 1, 3} and {3, 4, 4}. Empty text gives no lines, and a line feed at the very
// end starts no further one.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  std::size_t pos = 0;
  // A UTF-8 byte-order mark is kept in the file but is no part of the first line.
  if (text.starts_with(kUtf8Mark)) pos = kUtf8Mark.size();
  while (pos < text.size()) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
    std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    // Only a CR right before the line feed or the end of the text is left out; a CR elsewhere
    // stays part of the line.
    if (end > pos && text[end - 1] == '\r') --end;
    lines.push_back({pos, end, next});
    pos = next;
  }
  return lines;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Changes ASCII letters only, so names compare the same under any locale.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Content(std::string_view text, const Line& line) {
  return text.substr(line.begin, line.end - line.begin);
}

// The name of a section header line, or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view content) {
  const std::string_view trimmed = Trim(content);
  if (!trimmed.starts_with('[')) return std::nullopt;
  std::string_view name = trimmed.substr(1);
  // Text behind the bracket is ignored, and a header without its closing bracket still counts: "[
  // A ] x" and "[A" both give "A".
  if (const std::size_t close = name.find(']'); close != std::string_view::npos) name = name.substr(0, close);
  return Trim(name);
}

struct KeyLine {
  std::string_view name;
  std::string_view value;
};

std::optional<KeyLine> ParseKeyLine(std::string_view content) {
  // The first "=" divides the line, so "a=b=c" has the value "b=c". Comment lines get no special
  // treatment: "; a=1" has the name "; a" and so does not match a.
  const std::size_t eq = content.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyLine{Trim(content.substr(0, eq)), Trim(content.substr(eq + 1))};
}

// Takes off one matching pair. A lone quote is too short to be a pair and stays, as do quotes of
// two different kinds.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Index range [first, last) of the lines after the header of the first section named
// section, or nullopt when there is no such section.
struct SectionRange {
  // header is the index of the header line itself, and last is one past the section's final line.
  // A section with no lines has last equal to header + 1.
  std::size_t header;
  std::size_t last;
};

std::optional<SectionRange> FindSection(std::string_view text, const std::vector<Line>& lines,
                                        std::string_view section) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto name = SectionName(Content(text, lines[i]));
    // The first section of that name wins; a later one with the same name is not looked at.
    if (!name || !SameName(*name, section)) continue;
    std::size_t last = i + 1;
    while (last < lines.size() && !SectionName(Content(text, lines[last]))) ++last;
    return SectionRange{i, last};
  }
  return std::nullopt;
}

std::optional<std::size_t> FindKeyLine(std::string_view text, const std::vector<Line>& lines, const SectionRange& range,
                                       std::string_view key) {
  for (std::size_t i = range.header + 1; i < range.last; ++i) {
    const auto keyLine = ParseKeyLine(Content(text, lines[i]));
    // The first of several equal keys wins. Reading and writing both come through here, so the
    // line changed is the line read next time.
    if (keyLine && SameName(keyLine->name, key)) return i;
  }
  return std::nullopt;
}

// At most eight digits, leading zeros included, so the 32 bits cannot overflow. The bits are then
// taken as a signed number: FFFFFFFF gives -1.
std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  std::uint32_t pattern = 0;
  for (const char c : digits) {
    std::uint32_t digit = 0;
    if (c >= '0' && c <= '9') {
      digit = static_cast<std::uint32_t>(c - '0');
    } else if (Lower(c) >= 'a' && Lower(c) <= 'f') {
      digit = static_cast<std::uint32_t>(Lower(c) - 'a' + 10);
    } else {
      return std::nullopt;
    }
    pattern = pattern << 4 | digit;
  }
  return static_cast<std::int32_t>(pattern);
}

std::optional<std::int64_t> ParseDecimal(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stops as soon as the value passes 2147483648, long before 64 bits could overflow. That one
    // value is let through because it is valid behind a minus sign; ParseInteger() turns it down
    // without one.
    if (value > std::int64_t{1} << 31) return std::nullopt;
  }
  return value;
}

// What ends the last line of text with a whole line break, so that a line added
// behind it stands on its own: nothing after LF, the LF of a lone CR, else CR LF.
std::string_view LineBreakToEnd(std::string_view text) {
  if (text.empty() || text.ends_with('\n')) return {};
  if (text.ends_with('\r')) return "\n";
  return kLineEnd;
}

std::string KeyLineText(Key key, std::int32_t value) {
  return std::string(Info(key).name) + "=" + std::to_string(value);
}

}  // namespace

const KeyInfo& Info(Key key) {
  // The result is dereferenced unchecked, so each Key needs its entry in kKeys.
  return *std::find_if(kKeys.begin(), kKeys.end(), [key](const KeyInfo& info) { return info.key == key; });
}

// A key with nothing behind its "=" gives an empty string; nullopt means that the section or the
// key is missing.
std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key) {
  const auto lines = SplitLines(text);
  const auto range = FindSection(text, lines, section);
  if (!range) return std::nullopt;
  const auto index = FindKeyLine(text, lines, *range, key);
  if (!index) return std::nullopt;
  // ParseKeyLine() cannot fail here, since FindKeyLine() returns only lines it has already parsed.
  return std::string(Unquote(ParseKeyLine(Content(text, lines[*index]))->value));
}

// Takes an optional sign, then decimal digits or hex digits behind "$", "x" or "0x". Only spaces
// in front are skipped; any other stray character makes the whole value unreadable.
std::optional<std::int32_t> ParseInteger(std::string_view value) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  bool negative = false;
  if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
    negative = value.front() == '-';
    value.remove_prefix(1);
  }
  std::optional<std::int32_t> hex;
  if (value.starts_with('$') || value.starts_with('x') || value.starts_with('X')) {
    hex = ParseHex(value.substr(1));
    if (!hex) return std::nullopt;
  } else if (value.starts_with("0x") || value.starts_with("0X")) {
    hex = ParseHex(value.substr(2));
    if (!hex) return std::nullopt;
  }
  if (hex) {
    const auto pattern = static_cast<std::uint32_t>(*hex);
    // Negated as unsigned, where wrapping is defined, because the lowest 32-bit number has no
    // positive counterpart. "-$10" gives -16 and "-$FFFFFFFF" gives 1.
    return static_cast<std::int32_t>(negative ? 0u - pattern : pattern);
  }
  const auto magnitude = ParseDecimal(value);
  if (!magnitude) return std::nullopt;
  const std::int64_t signedValue = negative ? -*magnitude : *magnitude;
  if (signedValue < INT32_MIN || signedValue > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(signedValue);
}

// A missing key and an unreadable value both give the key's default.
std::int32_t ReadInteger(std::string_view text, Key key) {
  const KeyInfo& info = Info(key);
  const auto value = FindValue(text, kSection, info.name);
  if (!value) return info.defaultValue;
  return ParseInteger(*value).value_or(info.defaultValue);
}

StartupSettings ParseStartupSettings(std::string_view text) {
  StartupSettings result;
  result.startTray = ReadInteger(text, Key::StartTray) != 0;
  // Keeps the low byte instead of clamping, here and for the volume: 256 becomes 0, 300 becomes 44
  // and -1 becomes 255.
  result.playLast = static_cast<std::uint8_t>(ReadInteger(text, Key::PlayLast) & 0xFF);
  result.volume = static_cast<std::uint8_t>(ReadInteger(text, Key::Volume) & 0xFF);
  result.last = ReadInteger(text, Key::Last);
  // Has no default: the device stays unset when its key is missing, and also when its value is not
  // a number.
  if (const auto device = FindValue(text, kSection, Info(Key::Device).name)) result.device = ParseInteger(*device);
  result.titleBalloons = ReadInteger(text, Key::TitleBalloons) != 0;
  result.titleSearch = FindValue(text, kSection, "TitleSearch").value_or(std::string());
  result.directoryServers = FindValue(text, kSection, "DirectoryServers").value_or(std::string());
  result.splitByTitle = ReadInteger(text, Key::SplitByTitle) != 0;
  // Unlike the byte values above, a number out of range is moved to the nearest limit.
  result.timeShiftMinutes =
      std::clamp(ReadInteger(text, Key::TimeShiftMinutes), kFewestTimeShiftMinutes, kMostTimeShiftMinutes);
  result.recordFolder = FindValue(text, kSection, "RecordFolder").value_or(std::string());
  result.levelling = ReadInteger(text, Key::Levelling) != 0;
  result.levelTarget = std::clamp(ReadInteger(text, Key::LevelTarget), kQuietestLevelTarget, kLoudestLevelTarget);
  return result;
}

// Returns a changed copy. There are three cases: no section yet, so it is added at the end; the
// key is there, so its line is replaced; or the key is new to the section and gets a line of its
// own.
std::string WithInteger(std::string_view text, Key key, std::int32_t value) {
  const std::string line = KeyLineText(key, value);
  const auto lines = SplitLines(text);
  std::string result(text);
  const auto range = FindSection(text, lines, kSection);
  if (!range) {
    result += LineBreakToEnd(text);
    result.append("[").append(kSection).append("]").append(kLineEnd).append(line).append(kLineEnd);
    return result;
  }
  if (const auto index = FindKeyLine(text, lines, *range, Info(key).name)) {
    const Line& old = lines[*index];
    // Replaces only up to old.end, so the line keeps its own line break; any indent, spacing or
    // quotes in the old line go.
    result.replace(old.begin, old.end - old.begin, line);
    return result;
  }
  // After the last line of the section that holds anything, so that blank lines
  // before the next section stay where they are.
  std::size_t lastFilled = range->header;
  // Starting from the header makes a section of blank lines, or of none, take the new line
  // directly below its header.
  for (std::size_t i = range->header + 1; i < range->last; ++i) {
    if (!Trim(Content(text, lines[i])).empty()) lastFilled = i;
  }
  const Line& after = lines[lastFilled];
  std::string insert = line + std::string(kLineEnd);
  // At the end of the text the line above may lack its break: "[S]\nA=1" needs a CR LF in front of
  // the new line, or the two would run together.
  if (after.next == text.size()) insert.insert(0, LineBreakToEnd(text));
  result.insert(after.next, insert);
  return result;
}

// Each call works on the result of the one before, as an added line moves the offsets of
// everything behind it.
std::string WithShutdownSettings(std::string_view text, std::int32_t volume, std::int32_t last, std::int32_t device) {
  std::string result = WithInteger(text, Key::Volume, volume);
  result = WithInteger(result, Key::Last, last);
  return WithInteger(result, Key::Device, device);
}

StartupSettings ReadSettingsFile(const std::filesystem::path& path) {
  fileio::RemoveLeftoverTemporaries(path);
  try {
    // An exception while reading or parsing gives the defaults of StartupSettings, so an
    // unreadable file does not stop the start-up.
    return ParseStartupSettings(fileio::ReadWholeFile(path));
  } catch (const std::exception&) {
    return StartupSettings{};
  }
}

SettingsWriteError::SettingsWriteError(const std::filesystem::path& path)
    : std::runtime_error("Unable to write to " + fileio::FullPath(path).string()) {}

// Keeps the lines it does not set by editing the file's present text. With no file it starts from
// empty text: the first value creates the section and the next two are added below it, in the
// order volume, last, device. A failed read or replacement reaches the caller as
// SettingsWriteError.
void WriteSettingsFile(const std::filesystem::path& path, std::int32_t volume, std::int32_t last, std::int32_t device,
                       const MovedSwitches& moved) {
  std::string text;
  std::error_code error;
  // A file that exists but cannot be read is not overwritten: its other lines would be lost.
  if (std::filesystem::exists(path, error)) {
    try {
      text = fileio::ReadWholeFile(path);
    } catch (const std::exception&) {
      throw SettingsWriteError(path);
    }
  }
  std::string written = WithShutdownSettings(text, volume, last, device);
  // An unset switch leaves the file's line as it is, or absent; only a switch that holds a value
  // is written, as 1 or 0.
  if (moved.titleBalloons) written = WithInteger(written, Key::TitleBalloons, *moved.titleBalloons ? 1 : 0);
  if (moved.splitByTitle) written = WithInteger(written, Key::SplitByTitle, *moved.splitByTitle ? 1 : 0);
  if (moved.levelling) written = WithInteger(written, Key::Levelling, *moved.levelling ? 1 : 0);
  try {
    // All edits are made in memory first, so the file is replaced once, with every value in place.
    fileio::ReplaceFileAtomically(path, written);
  } catch (const std::exception&) {
    throw SettingsWriteError(path);
  }
}

}  // namespace settings
