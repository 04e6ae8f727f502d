/*
 * Turns the bytes of a playlist file into station entries, whatever its form: M3U, PLS, XSPF or
 * ASX. The bytes are decoded twice, as one text for telling the form and for the XML reader, and
 * as lines for the M3U and PLS readers. The form is settled first and picks one reader; an HLS
 * playlist gets none and gives an empty list, which the stream test lets a caller tell from a file
 * without stations. Whatever the reader gives is then trimmed, and entries left without an address
 * are dropped.
 */
#include "catalogue/playlist_import.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "catalogue/playlist_lines.h"
#include "catalogue/title_pattern.h"
#include "platform/codepage/codepage.h"

namespace catalogue {
namespace {

using Text = std::u16string;
using View = std::u16string_view;

char16_t Lower(char16_t c) {
  // Folds ASCII letters alone, which is enough for the tag and key names compared here; other
  // letters must match exactly.
  return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualNoCase(View a, View b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Lower(x) == Lower(y); });
}

bool StartsWithNoCase(View text, View prefix) {
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsSpace(char16_t c) {
  // U+FEFF counts as a blank, so a byte-order mark left at the start of the text does not hide the
  // first tag.
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFEFF;
}

// The result points into the caller's text, which must outlive it.
View Trim(View text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// The whole text, decoded as the playlist loading rules decode it.
Text DecodeWhole(std::string_view bytes) {
  // Each mark is cut off before decoding; without one the bytes go to the ANSI decoder.
  if (bytes.starts_with("\xFF\xFE")) return codepage::DecodeUtf16LE(bytes.substr(2));
  if (bytes.starts_with("\xFE\xFF")) return codepage::DecodeUtf16BE(bytes.substr(2));
  if (bytes.starts_with("\xEF\xBB\xBF")) return codepage::DecodeUtf8(bytes.substr(3));
  return codepage::DecodeAnsi(bytes);
}

std::vector<StationEntry> ReadM3u(const std::vector<Text>& lines) {
  std::vector<StationEntry> entries;
  // Gathers the name and group until an address line completes the entry. Of two "#EXTINF:" lines
  // in a row, the later one overwrites both fields.
  StationEntry pending;
  Text listGroup;  // #EXTGRP holds for the entries after it
  for (const Text& raw : lines) {
    const View line = Trim(raw);
    if (line.empty()) continue;
    if (line.starts_with(u"#EXTINF:")) {
      pending.name = MatchTitle(line).value_or(Text());
      // An empty title counts as none: the name is then what follows the line's first comma, and
      // it stays empty when there is no comma.
      if (pending.name.empty()) {
        const std::size_t comma = line.find(u',');
        if (comma != View::npos) pending.name = Trim(line.substr(comma + 1));
      }
      pending.group = MatchGroup(line).value_or(Text());
      continue;
    }
    if (StartsWithNoCase(line, u"#EXTGRP:")) {
      // An "#EXTGRP:" with nothing after it empties the group again for the entries that follow.
      listGroup = Trim(line.substr(8));
      continue;
    }
    // Must come after the two tags above, which begin with "#" as well; other tags and comments do
    // not disturb the pending entry.
    if (line.starts_with(u'#')) continue;
    pending.address = line;
    // The entry's own group goes before the list's; an empty group-title counts as none.
    if (pending.group.empty()) pending.group = listGroup;
    entries.push_back(std::move(pending));
    // A fresh entry keeps this name and group from reaching a following address that has no
    // "#EXTINF:" line.
    pending = StationEntry{};
  }
  return entries;
}

std::vector<StationEntry> ReadPls(const std::vector<Text>& lines) {
  // Numbered keys, read in the order of their numbers: File3 before File10.
  std::map<unsigned long, StationEntry> numbered;
  for (const Text& raw : lines) {
    const View line = Trim(raw);
    // Splitting at the first "=" leaves any later one, as in an address with a query, in the
    // value.
    const std::size_t equals = line.find(u'=');
    if (equals == View::npos) continue;
    const View key = Trim(line.substr(0, equals));
    const View value = Trim(line.substr(equals + 1));
    for (View field : {View(u"file"), View(u"title")}) {
      if (!StartsWithNoCase(key, field)) continue;
      const View digits = key.substr(field.size());
      // At most nine digits, so the number stays within 999999999 and fits a 32-bit unsigned long.
      // A key without a number, or with anything else after the field name, is passed over.
      if (digits.empty() || digits.size() > 9 ||
          !std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
        continue;
      unsigned long number = 0;
      for (char16_t c : digits) number = number * 10 + (c - u'0');
      // The title and the file of one number meet in the same entry, whichever comes first; a
      // repeated key overwrites the earlier value.
      StationEntry& entry = numbered[number];
      (field == u"file" ? entry.address : entry.name) = value;
    }
  }
  std::vector<StationEntry> entries;
  for (auto& [number, entry] : numbered) {
    // A title whose number has no file line gives no station.
    if (!entry.address.empty()) entries.push_back(std::move(entry));
  }
  return entries;
}

// &amp; &lt; &gt; &quot; &apos; and numeric references; anything else stays as written.
Text DecodeEntities(View text) {
  Text out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::size_t semicolon = text[i] == u'&' ? text.find(u';', i) : View::npos;
    // The longest numeric reference needed, "&#x10FFFF;", has its semicolon 9 units after the "&".
    // A semicolon further off than 10 is taken to belong to other text, so a bare "&" stays.
    if (semicolon == View::npos || semicolon - i > 10) {
      out.push_back(text[i]);
      continue;
    }
    const View name = text.substr(i + 1, semicolon - i - 1);
    std::optional<char32_t> c;
    if (name == u"amp") c = U'&';
    if (name == u"lt") c = U'<';
    if (name == u"gt") c = U'>';
    if (name == u"quot") c = U'"';
    if (name == u"apos") c = U'\'';
    if (name.size() > 1 && name[0] == u'#') {
      const bool hex = name[1] == u'x' || name[1] == u'X';
      char32_t value = 0;
      // At least one digit is required: "&#;" and "&#x;" stay as written.
      bool ok = name.size() > (hex ? 2u : 1u);
      for (char16_t d : name.substr(hex ? 2 : 1)) {
        int digit = d >= u'0' && d <= u'9' ? d - u'0' : -1;
        if (hex && Lower(d) >= u'a' && Lower(d) <= u'f') digit = Lower(d) - u'a' + 10;
        if (digit < 0) ok = false;
        // Cannot overflow: the length limit above leaves room for 8 decimal digits (99999999) or 7
        // hex digits (28 bits).
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(std::max(digit, 0));
      }
      if (ok && value > 0 && value <= 0x10FFFF) c = value;
    }
    // Just the "&" is copied here; the following turns of the loop copy the rest, so an unknown
    // entity comes out whole.
    if (!c) {
      out.push_back(text[i]);
      continue;
    }
    // Beyond 16 bits a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, which gives
    // 0xD83D and 0xDE00.
    if (*c >= 0x10000) {
      out.push_back(static_cast<char16_t>(0xD800 + ((*c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((*c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(*c));
    }
    // Continues after the semicolon, so a decoded "&" is not read again: "&amp;lt;" becomes
    // "&lt;".
    i = semicolon;
  }
  return out;
}

// One tag of an XML-like text: ASX files are often no well-formed XML (upper-case
// names, a bare & in an address), so tags are read one by one, not as a tree.
struct Tag {
  Text name;  // lower case
  bool closing = false;
  bool selfClosing = false;
  std::map<Text, Text> attributes;  // names in lower case
};

// Takes what stands between "<" and ">". It accepts unquoted values and skips what it cannot read,
// so a badly written tag still gives the attributes that can be made out.
Tag ReadTag(View inside) {
  Tag tag;
  std::size_t i = 0;
  if (i < inside.size() && inside[i] == u'/') {
    tag.closing = true;
    ++i;
  }
  if (!inside.empty() && inside.back() == u'/') {
    tag.selfClosing = true;
    inside.remove_suffix(1);
  }
  auto isNameChar = [](char16_t c) { return !IsSpace(c) && c != u'=' && c != u'/' && c != u'>'; };
  while (i < inside.size() && isNameChar(inside[i])) tag.name.push_back(Lower(inside[i++]));
  while (i < inside.size()) {
    while (i < inside.size() && IsSpace(inside[i])) ++i;
    Text key;
    while (i < inside.size() && isNameChar(inside[i])) key.push_back(Lower(inside[i++]));
    if (key.empty()) {
      // A character that cannot begin a name, such as a stray "/", must be stepped over, or the
      // loop would never end.
      ++i;
      continue;
    }
    while (i < inside.size() && IsSpace(inside[i])) ++i;
    // A name without "=" is dropped, and reading goes on with the next one.
    if (i >= inside.size() || inside[i] != u'=') continue;
    ++i;
    while (i < inside.size() && IsSpace(inside[i])) ++i;
    Text value;
    if (i < inside.size() && (inside[i] == u'"' || inside[i] == u'\'')) {
      const char16_t quote = inside[i++];
      const std::size_t close = inside.find(quote, i);
      // An unclosed quote takes the rest of the tag. The index may then pass the end, which the
      // loop conditions allow for.
      const std::size_t end = close == View::npos ? inside.size() : close;
      value = inside.substr(i, end - i);
      i = end + 1;
    } else {
      while (i < inside.size() && !IsSpace(inside[i])) value.push_back(inside[i++]);
    }
    // Of a repeated attribute the first value stays, since emplace does not overwrite.
    tag.attributes.emplace(std::move(key), DecodeEntities(value));
  }
  return tag;
}

// XSPF: <track> with <location> and <title>. ASX: <entry> with <ref href> and <title>.
std::vector<StationEntry> ReadXml(View text, bool asx) {
  const View entryTag = asx ? u"entry" : u"track";
  std::vector<StationEntry> entries;
  std::optional<StationEntry> entry;
  // Points into the open entry, so it has to be null before that entry is replaced, moved out or
  // reset; the step after ReadTag sees to this at every tag.
  Text* capture = nullptr;  // the field the text before the next tag belongs to
  Text captured;
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t open = text.find(u'<', i);
    const std::size_t textEnd = open == View::npos ? text.size() : open;
    if (capture) captured += text.substr(i, textEnd - i);
    if (open == View::npos) break;
    const View rest = text.substr(open);
    std::size_t close = View::npos;
    // A comment ends no capture: the text before and after it is joined, so "Ra<!-- x -->dio"
    // reads as "Radio".
    if (rest.starts_with(u"<!--")) {
      close = text.find(u"-->", open);
      i = close == View::npos ? text.size() : close + 3;
      continue;
    }
    if (rest.starts_with(u"<![CDATA[")) {
      close = text.find(u"]]>", open);
      const std::size_t end = close == View::npos ? text.size() : close;
      // Marked so that the entity decoding below leaves it alone.
      if (capture) *capture += DecodeEntities(captured) + Text(text.substr(open + 9, end - open - 9));
      // The text before the section was decoded and the section itself added as written; clearing
      // keeps that text from being added again at the next tag.
      captured.clear();
      i = close == View::npos ? text.size() : close + 3;
      continue;
    }
    close = text.find(u'>', open);
    // A tag cut short ends the reading, and an entry still open then is lost, as entries are
    // stored at their closing tag.
    if (close == View::npos) break;
    const Tag tag = ReadTag(text.substr(open + 1, close - open - 1));
    i = close + 1;
    if (capture) {
      *capture += DecodeEntities(captured);
      captured.clear();
      capture = nullptr;
    }
    if (tag.name == entryTag) {
      if (!tag.closing && !tag.selfClosing) entry = StationEntry{};
      if (tag.closing && entry) {
        if (!entry->address.empty()) entries.push_back(std::move(*entry));
        entry.reset();
      }
      continue;
    }
    // Passes over tags outside an entry, so the title of the list itself does not become a
    // station's name.
    if (!entry || tag.closing) continue;
    if (tag.name == u"title" && entry->name.empty() && !tag.selfClosing) capture = &entry->name;
    if (!asx && tag.name == u"location" && entry->address.empty() && !tag.selfClosing) capture = &entry->address;
    // The address is in the attribute, already entity-decoded by ReadTag, so nothing is captured;
    // the first ref with a non-empty href wins.
    if (asx && tag.name == u"ref" && entry->address.empty()) {
      if (auto href = tag.attributes.find(u"href"); href != tag.attributes.end()) entry->address = href->second;
    }
  }
  return entries;
}

bool HasStreamTags(const std::vector<Text>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const Text& l) { return Trim(l).starts_with(u"#EXT-X-"); });
}

enum class ImportForm { Xspf, Asx, Pls, Hls, M3u };

// Told from the content alone, in this order: an XML element, "[playlist]", then M3U,
// which is HLS when it holds #EXT-X- tags (a tag line in any other form is only text).
ImportForm FormOf(View text, const std::vector<Text>& lines) {
  if (text.starts_with(u'<')) {
    // An XML declaration or a comment may stand before the root element, so each "<" is tried
    // until one of the two names fits.
    for (std::size_t at = text.find(u'<'); at != View::npos; at = text.find(u'<', at + 1)) {
      if (StartsWithNoCase(text.substr(at), u"<asx")) return ImportForm::Asx;
      if (StartsWithNoCase(text.substr(at), u"<playlist")) return ImportForm::Xspf;
    }
    return ImportForm::Xspf;
  }
  const auto first = std::find_if(lines.begin(), lines.end(), [](const Text& l) { return !Trim(l).empty(); });
  if (first != lines.end() && EqualNoCase(Trim(*first), u"[playlist]")) return ImportForm::Pls;
  return HasStreamTags(lines) ? ImportForm::Hls : ImportForm::M3u;
}

std::vector<StationEntry> ReadEntries(std::string_view bytes) {
  const Text whole = DecodeWhole(bytes);
  // A view into whole, which must therefore live until the reader returns.
  const View text = Trim(whole);
  const std::vector<Text> lines = SplitPlaylistText(bytes);
  switch (FormOf(text, lines)) {
    case ImportForm::Xspf:
      return ReadXml(text, false);
    case ImportForm::Asx:
      return ReadXml(text, true);
    case ImportForm::Pls:
      return ReadPls(lines);
    case ImportForm::Hls:
      // An HLS playlist lists the segments or variants of a stream, not stations.
      return {};
    case ImportForm::M3u:
      break;
  }
  return ReadM3u(lines);
}

}  // namespace

bool IsStreamPlaylist(std::string_view bytes) {
  const Text whole = DecodeWhole(bytes);
  // Tells the form from the same inputs as ReadEntries, so the two must be changed together to
  // keep agreeing.
  return FormOf(Trim(whole), SplitPlaylistText(bytes)) == ImportForm::Hls;
}

std::vector<StationEntry> ReadImportedPlaylist(std::string_view bytes) {
  std::vector<StationEntry> entries = ReadEntries(bytes);
  // Blanks around a name or an address are no part of it, whatever the form.
  for (StationEntry& e : entries) {
    e.name = Trim(e.name);
    e.address = Trim(e.address);
  }
  // Comes after the trimming: an XML address made of blanks alone passes the reader's own test for
  // an empty one.
  std::erase_if(entries, [](const StationEntry& e) { return e.address.empty(); });
  return entries;
}

}  // namespace catalogue
