#include "catalogue/playlist_document.h"

#include <algorithm>
#include <utility>

#include "catalogue/name_filter.h"
#include "catalogue/playlist_lines.h"
#include "platform/codepage/codepage.h"

namespace catalogue {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::u16string_view kEntryMarker = u"#EXTINF:";
constexpr std::u16string_view kSimpleEntry = u"#EXTINF:-1,";
constexpr std::u16string_view kGroupAttribute = u"group-title=\"";

std::u16string Without(std::u16string text, char16_t c) {
  std::erase(text, c);
  return text;
}

// Where the title of an "#EXTINF:" line begins, after the comma the title pattern
// takes (see MatchTitle): the first one outside a quoted value, or the first of the
// line when a quote never closes. npos when there is none.
std::size_t TitleComma(std::u16string_view line) {
  bool quoted = false;
  for (std::size_t i = kEntryMarker.size(); i < line.size(); ++i) {
    if (line[i] == u'"') quoted = !quoted;
    if (line[i] == u',' && !quoted) return i;
  }
  return quoted ? line.find(u',', kEntryMarker.size()) : std::u16string_view::npos;
}

// The attributes before the title without any group-title; nullopt when one of them
// does not close, so that nothing is kept that could read differently.
std::optional<std::u16string> HeadWithoutGroup(std::u16string head) {
  for (std::size_t at = head.find(kGroupAttribute); at != std::u16string::npos; at = head.find(kGroupAttribute, at)) {
    const std::size_t close = head.find(u'"', at + kGroupAttribute.size());
    if (close == std::u16string::npos) return std::nullopt;
    std::size_t begin = at;
    if (begin > 0 && (head[begin - 1] == u' ' || head[begin - 1] == u'\t')) --begin;
    head.erase(begin, close + 1 - begin);
    at = begin;
  }
  return head;
}

// Cuts bytes into lines that keep their breaks (CR LF, LF, lone CR), one code unit of
// unitSize bytes at a time; little says where the low byte of a UTF-16 unit stands.
std::vector<std::string_view> CutKeepingBreaks(std::string_view bytes, std::size_t unitSize, bool little) {
  auto unitAt = [&](std::size_t i) -> unsigned {
    if (unitSize == 1) return static_cast<unsigned char>(bytes[i]);
    const auto lo = static_cast<unsigned char>(bytes[little ? i : i + 1]);
    const auto hi = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
    return lo | (hi << 8);
  };
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i + unitSize <= bytes.size()) {
    const unsigned c = unitAt(i);
    i += unitSize;
    if (c != '\r' && c != '\n') continue;
    if (c == '\r' && i + unitSize <= bytes.size() && unitAt(i) == '\n') i += unitSize;
    lines.push_back(bytes.substr(start, i - start));
    start = i;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

std::string EncodeUtf16(std::u16string_view text, bool little) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    const char lo = static_cast<char>(c & 0xFF);
    const char hi = static_cast<char>(c >> 8);
    bytes.push_back(little ? lo : hi);
    bytes.push_back(little ? hi : lo);
  }
  return bytes;
}

bool EndsWithBreak(std::u16string_view text) {
  return !text.empty() && (text.back() == u'\n' || text.back() == u'\r');
}

// The text of a line without its break.
std::u16string_view WithoutBreak(std::u16string_view line) {
  while (EndsWithBreak(line)) line.remove_suffix(1);
  return line;
}

std::u16string BreakOf(const std::u16string& line) {
  std::u16string end;
  for (char16_t c : line) {
    if (c == u'\r' || c == u'\n') end.push_back(c);
  }
  return end;
}

bool HasNonAscii(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

std::optional<PlaylistDocument> PlaylistDocument::Parse(std::string_view bytes) {
  const PlaylistForm form = ReadPlaylistForm(bytes);
  if (form == PlaylistForm::WrongFormat) return std::nullopt;
  std::optional<PlaylistDocument> parsed(std::in_place);
  PlaylistDocument& doc = *parsed;
  doc.form_ = form;
  std::size_t unitSize = 1;
  bool little = true;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    little = bytes[0] == '\xFF';
    doc.encoding_ = little ? Encoding::Utf16LE : Encoding::Utf16BE;
    doc.mark_ = std::string(bytes.substr(0, 2));
    unitSize = 2;
  } else if (bytes.starts_with(kUtf8Mark)) {
    doc.mark_ = kUtf8Mark;
  } else if (codepage::ReadingCodePage(bytes) != codepage::kUtf8) {
    doc.encoding_ = Encoding::Windows1252;
  }
  const std::string_view body = bytes.substr(doc.mark_.size());
  const std::vector<std::string_view> lines = CutKeepingBreaks(body, unitSize, little);

  std::size_t looseStart = 0;
  std::size_t entryStart = std::string_view::npos;
  for (std::string_view line : lines) {
    const std::size_t lineStart = static_cast<std::size_t>(line.data() - body.data());
    // The markers are ASCII, which a byte encoding keeps as bytes of their own.
    const bool wide = unitSize == 2;
    const std::u16string text = wide ? doc.Decode(line) : std::u16string();
    if (wide ? IsEntryLine(std::u16string_view(text)) : IsEntryLine(line)) {
      entryStart = lineStart;
      continue;
    }
    if (!(wide ? IsAddressLine(std::u16string_view(text)) : IsAddressLine(line))) continue;
    const std::size_t blockStart = entryStart == std::string_view::npos ? lineStart : entryStart;
    if (blockStart > looseStart)
      doc.blocks_.push_back({std::string(body.substr(looseStart, blockStart - looseStart)), false, false});
    const std::size_t blockEnd = lineStart + line.size();
    doc.blocks_.push_back({std::string(body.substr(blockStart, blockEnd - blockStart)), true, false});
    looseStart = blockEnd;
    entryStart = std::string_view::npos;
  }
  if (looseStart < body.size()) doc.blocks_.push_back({std::string(body.substr(looseStart)), false, false});
  doc.lineEnd_ = lines.empty() ? std::u16string() : BreakOf(doc.Decode(lines.front()));
  // A file of one line without a break gets the break of most playlists here.
  if (doc.lineEnd_.empty()) doc.lineEnd_.push_back(u'\n');
  doc.Reindex();
  return parsed;
}

std::u16string PlaylistDocument::Decode(std::string_view bytes) const {
  switch (encoding_) {
    case Encoding::Utf8:
      return codepage::DecodeUtf8(bytes);
    case Encoding::Windows1252:
      return codepage::DecodeAnsi(bytes, codepage::kWindows1252);
    case Encoding::Utf16LE:
      return codepage::DecodeUtf16LE(bytes);
    case Encoding::Utf16BE:
      return codepage::DecodeUtf16BE(bytes);
  }
  return {};
}

std::optional<std::string> PlaylistDocument::Encode(std::u16string_view text) const {
  switch (encoding_) {
    case Encoding::Utf8:
      return codepage::ToUtf8(text);
    case Encoding::Windows1252: {
      std::string bytes = codepage::EncodeAnsi(text, codepage::kWindows1252);
      if (codepage::DecodeAnsi(bytes, codepage::kWindows1252) != text) return std::nullopt;
      return bytes;
    }
    case Encoding::Utf16LE:
      return EncodeUtf16(text, true);
    case Encoding::Utf16BE:
      return EncodeUtf16(text, false);
  }
  return std::nullopt;
}

StationEntry StoredPlaylistEntry(const StationEntry& entry, PlaylistForm form) {
  StationEntry stored;
  stored.address = StoredAddress(entry.address);
  if (form == PlaylistForm::Simple) {
    stored.name = WithoutControls(entry.name);
    return stored;
  }
  stored.name = Without(WithoutControls(StripInvalidChars(entry.name, kInvalidNameChars)), u'"');
  stored.group = Without(WithoutControls(entry.group), u'"');
  return stored;
}

std::u16string PlaylistDocument::EntryLine(std::u16string_view oldLine, const StationEntry& entry) const {
  std::u16string line(form_ == PlaylistForm::Simple ? kSimpleEntry : kEntryMarker);
  if (form_ != PlaylistForm::Simple) {
    std::optional<std::u16string> head;
    const std::size_t comma = oldLine.empty() ? std::u16string_view::npos : TitleComma(oldLine);
    if (comma != std::u16string_view::npos) {
      head = HeadWithoutGroup(std::u16string(oldLine.substr(kEntryMarker.size(), comma - kEntryMarker.size())));
    }
    // An entry always carries group-title, even an empty one: "#EXTINF:-1," alone would
    // turn the whole file into the simple form.
    line += head ? *head : u"-1";
    line += u" ";
    line += kGroupAttribute;
    line += entry.group;
    line += u"\",";
  }
  line += entry.name;
  return line;
}

std::u16string PlaylistDocument::Attribute(std::size_t i, std::u16string_view name) const {
  const std::u16string text = Text(blocks_.at(stations_.at(i)));
  const std::u16string_view line = std::u16string_view(text).substr(0, text.find_first_of(u"\r\n"));
  if (!IsEntryLine(line)) return {};
  const std::size_t comma = TitleComma(line);
  const std::u16string_view head = line.substr(0, comma);
  const std::u16string key = std::u16string(name) + u"=\"";
  for (std::size_t at = head.find(key); at != std::u16string_view::npos; at = head.find(key, at + 1)) {
    // A whole attribute's name, not the end of a longer one.
    if (at > 0 && head[at - 1] != u' ' && head[at - 1] != u'\t') continue;
    const std::size_t begin = at + key.size();
    const std::size_t close = head.find(u'"', begin);
    if (close == std::u16string_view::npos) return {};
    return std::u16string(head.substr(begin, close - begin));
  }
  return {};
}

std::string PlaylistDocument::StationBytes(std::size_t i) const {
  return blocks_.at(stations_.at(i)).bytes;
}

void PlaylistDocument::Append(const StationEntry& entry,
                              const std::vector<std::pair<std::u16string, std::u16string>>& attributes) {
  std::u16string text = EntryLine({}, entry);
  if (form_ != PlaylistForm::Simple) {
    std::u16string head;
    for (const auto& [name, value] : attributes) head += name + u"=\"" + Without(WithoutControls(value), u'"') + u"\" ";
    text.insert(text.find(kGroupAttribute), head);
  }
  text += lineEnd_;
  text += entry.address;
  text += lineEnd_;
  Block block{{}, true, false};
  SetText(block, text);
  const std::size_t at = stations_.empty() ? blocks_.size() : stations_.back() + 1;
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at), std::move(block));
  EndLastLine();
  Reindex();
}

void PlaylistDocument::Replace(std::size_t i, const StationEntry& old, const StationEntry& entry) {
  Block& block = blocks_.at(stations_.at(i));
  const std::u16string text = Text(block);
  // The block's lines, breaks kept: the first may be the "#EXTINF:" line, the last is
  // the address line.
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != u'\n' && !(text[k] == u'\r' && (k + 1 >= text.size() || text[k + 1] != u'\n'))) continue;
    lines.push_back(text.substr(start, k + 1 - start));
    start = k + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  auto rewrite = [](std::u16string& line, std::u16string_view content) {
    const std::u16string end = line.substr(WithoutBreak(line).size());
    line = std::u16string(content) + end;
  };
  if (old.address != entry.address) rewrite(lines.back(), entry.address);
  if (old.name != entry.name || old.group != entry.group) {
    const bool hasEntryLine = lines.size() > 1 && IsEntryLine(std::u16string_view(lines.front()));
    const std::u16string oldLine = hasEntryLine ? std::u16string(WithoutBreak(lines.front())) : std::u16string();
    const std::u16string newLine = EntryLine(oldLine, entry);
    if (hasEntryLine) {
      rewrite(lines.front(), newLine);
    } else {
      lines.insert(lines.begin(), newLine + lineEnd_);
    }
  }
  std::u16string joined;
  for (const std::u16string& line : lines) joined += line;
  SetText(block, joined);
}

// A block is in the file's encoding or, when that cannot hold its text, in UTF-8, as
// the whole file then will be.
void PlaylistDocument::SetText(Block& block, std::u16string_view text) {
  std::optional<std::string> bytes = block.utf8 ? std::nullopt : Encode(text);
  block.utf8 = !bytes;
  block.bytes = bytes ? std::move(*bytes) : codepage::ToUtf8(text);
  needsUtf8_ = needsUtf8_ || block.utf8;
}

std::u16string PlaylistDocument::Text(const Block& block) const {
  return block.utf8 ? codepage::DecodeUtf8(block.bytes) : Decode(block.bytes);
}

void PlaylistDocument::Remove(std::size_t i) {
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(stations_.at(i)));
  Reindex();
}

void PlaylistDocument::Insert(std::size_t i, std::string bytes) {
  const std::size_t at =
      i < stations_.size() ? stations_[i] : (stations_.empty() ? blocks_.size() : stations_.back() + 1);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at), Block{std::move(bytes), true, false});
  EndLastLine();
  Reindex();
}

void PlaylistDocument::Move(std::size_t from, std::size_t to) {
  if (from >= stations_.size() || to >= stations_.size() || from == to) return;
  Block block = std::move(blocks_[stations_[from]]);
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(stations_[from]));
  Reindex();
  // Past the station it passes, to right after it (down) or right before it (up): the
  // lines between stations stay with the stations around them.
  const std::size_t at = to > from ? stations_[to - 1] + 1 : stations_[to];
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(at), std::move(block));
  EndLastLine();
  Reindex();
}

std::size_t PlaylistDocument::BlockIndex(std::size_t i) const {
  return stations_.at(i);
}

void PlaylistDocument::InsertAtBlock(std::size_t block, std::string bytes) {
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(std::min(block, blocks_.size())),
                 Block{std::move(bytes), true, false});
  EndLastLine();
  Reindex();
}

// Every block but the last must end with a break, or it would run into the next one:
// the last line of a file may have none, and that line may have moved.
void PlaylistDocument::EndLastLine() {
  for (std::size_t i = 0; i + 1 < blocks_.size(); ++i) {
    Block& block = blocks_[i];
    if (EndsWithBreak(Text(block))) continue;
    // Only the break is added: the bytes before it stay as they were (re-encoded, what
    // does not decode would change), but for half a UTF-16 character at the end of a
    // file cut short, which holds no text and would put the lines after it out of step.
    const bool wide = !block.utf8 && (encoding_ == Encoding::Utf16LE || encoding_ == Encoding::Utf16BE);
    if (wide && block.bytes.size() % 2 != 0) block.bytes.pop_back();
    block.bytes += block.utf8 ? codepage::ToUtf8(lineEnd_) : Encode(lineEnd_).value_or(codepage::ToUtf8(lineEnd_));
  }
}

void PlaylistDocument::Reindex() {
  stations_.clear();
  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    if (blocks_[i].station) stations_.push_back(i);
  }
}

std::string PlaylistDocument::Join(bool asUtf8) const {
  std::string bytes = asUtf8 ? std::string(kUtf8Mark) : mark_;
  for (const Block& block : blocks_) {
    bytes += asUtf8 && !block.utf8 ? codepage::ToUtf8(Decode(block.bytes)) : block.bytes;
  }
  return bytes;
}

std::string PlaylistDocument::Bytes() const {
  if (needsUtf8_) return Join(true);
  std::string bytes = Join(false);
  // A Windows-1252 file is read so only while it is no valid UTF-8: one that has
  // become so (its only other sequence removed) would read differently.
  if (encoding_ == Encoding::Windows1252 && HasNonAscii(bytes) && codepage::IsValidUtf8(bytes)) return Join(true);
  return bytes;
}

std::string PlaylistDocument::BytesAsUtf8() const {
  return Join(true);
}

}  // namespace catalogue
