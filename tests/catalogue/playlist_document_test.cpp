// Editing a playlist file: every line of a station that did not change keeps its bytes.

#include "catalogue/playlist_document.h"

#include <gtest/gtest.h>

#include <functional>

#include "catalogue/playlist_reader.h"

using namespace catalogue;

namespace {

// Comments, unknown "#" lines, an option line inside an entry, a blank line, a bare
// address, attributes on the header, mixed line ends and no break after the last line.
const std::string kHeader = "#EXTM3U url-tvg=\"http://x/epg.xml\"\r\n# my radios\r\n";
const std::string kAlpha =
    "#EXTINF:-1 tvg-logo=\"l.png\" group-title=\"Jazz\",Alpha\r\n#EXTVLCOPT:http-user-agent=x\r\nhttp://a/\r\n";
// Stands between Alpha and Beta but belongs to neither, so it must stay where it is when either of
// them is moved or removed. Its first line ends in a lone line feed, which an edit must not turn
// into the CRLF of the other lines.
const std::string kOdd = "#PLAYLIST:odd\n\r\n";
const std::string kBeta = "#EXTINF:-1 group-title=\"Rock\",Beta\r\nhttps://b/\r\n";
const std::string kBare = "http://bare/\r\n";
// The last address has no line break, so a station that comes to stand after it needs one put in
// first.
const std::string kGamma = "#EXTINF:-1 group-title=\"Pop\",Gamma\r\nhttp://c/";
const std::string kFile = kHeader + kAlpha + kOdd + kBeta + kBare + kGamma;

// One edit and the whole file expected after it, so the lines that should have stayed are compared
// as well.
struct EditCase {
  const char* name;
  std::function<void(PlaylistDocument&)> edit;
  std::string expected;
};

void PrintTo(const EditCase& c, std::ostream* os) {
  *os << c.name;
}

class Edits : public ::testing::TestWithParam<EditCase> {};

TEST_P(Edits, ChangeOnlyTheLinesOfTheStationsTheyTouch) {
  std::optional<PlaylistDocument> doc = PlaylistDocument::Parse(kFile);
  ASSERT_TRUE(doc);
  // An unedited document must give back its exact input; otherwise a difference further down could
  // not be put down to the edit.
  EXPECT_EQ(doc->Bytes(), kFile);
  GetParam().edit(*doc);
  EXPECT_EQ(doc->Bytes(), GetParam().expected);
}

// Alpha as it stands in kFile, for the first of the two entries Replace takes: the state before
// the edit, then the state after it.
const StationEntry kAlphaEntry{u"Alpha", u"http://a/", u"Jazz"};

// Stations count from 0 in file order: Alpha 0, Beta 1, the bare address 2, Gamma 3. The target of
// Move is the position the station has afterwards, so Move(0, 1) puts Alpha behind Beta and
// Move(1, 3) makes Beta the last. An entry line, its option line and its address travel together.
INSTANTIATE_TEST_SUITE_P(
    Playlist, Edits,
    ::testing::Values(
        EditCase{"RemoveMiddle", [](PlaylistDocument& d) { d.Remove(1); }, kHeader + kAlpha + kOdd + kBare + kGamma},
        EditCase{"RemoveFirstKeepsTheLinesAroundIt", [](PlaylistDocument& d) { d.Remove(0); },
                 kHeader + kOdd + kBeta + kBare + kGamma},
        EditCase{"RemoveLast", [](PlaylistDocument& d) { d.Remove(3); }, kHeader + kAlpha + kOdd + kBeta + kBare},
        EditCase{"UndoOfRemovePutsTheBytesBack",
                 [](PlaylistDocument& d) {
                   // The bytes have to be taken before Remove, after which index 1 is the bare
                   // address. Insert must then put them behind kOdd, not straight after Alpha, for
                   // the file to match.
                   std::string bytes = d.StationBytes(1);
                   d.Remove(1);
                   d.Insert(1, bytes);
                 },
                 kFile},
        EditCase{"MoveLastToTopEndsItsLine", [](PlaylistDocument& d) { d.Move(3, 0); },
                 kHeader + kGamma + "\r\n" + kAlpha + kOdd + kBeta + kBare},
        EditCase{"MoveDown", [](PlaylistDocument& d) { d.Move(0, 1); },
                 kHeader + kOdd + kBeta + kAlpha + kBare + kGamma},
        EditCase{"MoveToEnd", [](PlaylistDocument& d) { d.Move(1, 3); },
                 kHeader + kAlpha + kOdd + kBare + kGamma + "\r\n" + kBeta},
        EditCase{"AppendInTheFilesLineEnds",
                 [](PlaylistDocument& d) {
                   // Two breaks are at work: one closes the open last line of Gamma, the other
                   // ends the new address, so the file now ends in a break.
                   d.Append({u"Delta", u"http://d/", u"New"});
                 },
                 kFile + "\r\n#EXTINF:-1 group-title=\"New\",Delta\r\nhttp://d/\r\n"},
        EditCase{"AppendWithoutGroupStillTagged",
                 [](PlaylistDocument& d) {
                   // The empty group-title is still written, so the new line has the tagged shape
                   // and not that of a simple entry.
                   d.Append({u"Delta", u"http://d/", u""});
                 },
                 kFile + "\r\n#EXTINF:-1 group-title=\"\",Delta\r\nhttp://d/\r\n"},
        EditCase{"NewAddressKeepsTheEntryLine",
                 [](PlaylistDocument& d) {
                   // Only the address differs, so the logo attribute and the option line between
                   // entry line and address must come through untouched.
                   d.Replace(0, kAlphaEntry, {u"Alpha", u"http://a2/", u"Jazz"});
                 },
                 kHeader +
                     "#EXTINF:-1 tvg-logo=\"l.png\" "
                     "group-title=\"Jazz\",Alpha\r\n#EXTVLCOPT:http-user-agent=x\r\nhttp://a2/\r\n" +
                     kOdd + kBeta + kBare + kGamma},
        EditCase{"NewNameKeepsOtherAttributes",
                 [](PlaylistDocument& d) {
                   // One new comma lies inside the quotes and another in the name; both are
                   // written as they are, and the logo attribute stays in front.
                   d.Replace(0, kAlphaEntry, {u"Alpha, the 1st", u"http://a/", u"Soul, Jazz"});
                 },
                 kHeader +
                     "#EXTINF:-1 tvg-logo=\"l.png\" group-title=\"Soul, Jazz\",Alpha, the "
                     "1st\r\n#EXTVLCOPT:http-user-agent=x\r\nhttp://a/\r\n" +
                     kOdd + kBeta + kBare + kGamma},
        EditCase{"NamingABareAddressAddsAnEntryLine",
                 [](PlaylistDocument& d) {
                   // A bare address is listed with the address as its name, hence the same text
                   // twice in the old entry. Once the name differs, an entry line is needed to
                   // hold it.
                   d.Replace(2, {u"http://bare/", u"http://bare/", u""}, {u"Bare", u"http://bare/", u""});
                 },
                 kHeader + kAlpha + kOdd + kBeta + "#EXTINF:-1 group-title=\"\",Bare\r\nhttp://bare/\r\n" + kGamma},
        EditCase{"LastLineKeepsHavingNoBreak",
                 [](PlaylistDocument& d) {
                   // Gamma stays the last station, so unlike an append this must not add a break.
                   d.Replace(3, {u"Gamma", u"http://c/", u"Pop"}, {u"Gamma", u"http://c2/", u"Pop"});
                 },
                 kHeader + kAlpha + kOdd + kBeta + kBare + "#EXTINF:-1 group-title=\"Pop\",Gamma\r\nhttp://c2/"}));

// Checks edited bytes through the reader, independently of the document's own view of them.
StationLists Read(const std::string& bytes) {
  return ReadPlaylistText(bytes).lists;
}

TEST(PlaylistDocument, SimpleFormGetsSimpleEntriesAndNoGroups) {
  const std::string file = "#EXTM3U\n#EXTINF:-1,One\nhttp://1/\n";
  auto doc = PlaylistDocument::Parse(file);
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Form(), PlaylistForm::Simple);
  // Stored gives the entry as the file can hold it, before anything is written. The address is
  // trimmed and its scheme lower-cased, the group is dropped because the simple form has no place
  // for it, and the quotes and ampersand stay.
  const StationEntry stored = doc->Stored({u"Two & \"Co\"", u" HTTPS://2/ ", u"Group"});
  EXPECT_EQ(stored, (StationEntry{u"Two & \"Co\"", u"https://2/", u""}));
  doc->Append(stored);
  EXPECT_EQ(doc->Bytes(), file + "#EXTINF:-1,Two & \"Co\"\nhttps://2/\n");
  EXPECT_EQ(Read(doc->Bytes()).names, (std::vector<std::u16string>{u"One", u"Two & \"Co\""}));
}

TEST(PlaylistDocument, TaggedNamesAreStoredAsTheReaderListsThem) {
  // A header with no entries is enough for a document, and it counts as tagged.
  auto doc = PlaylistDocument::Parse("#EXTM3U\n");
  ASSERT_TRUE(doc);
  // The double quotes go as well, although kInvalidNameChars does not hold them; inside the group
  // a quote would end the attribute early. The line break and the tab are dropped too.
  EXPECT_EQ(doc->Stored({u"AC/DC: \"Live\"\n", u"http://x/", u"Ro\"ck\t"}),
            (StationEntry{u"ACDC Live", u"http://x/", u"Rock"}));
  // An address whose scheme is not accepted comes back empty, which lets a caller tell that the
  // station cannot be stored.
  EXPECT_EQ(doc->Stored({u"x", u"ftp://x/", u""}).address, u"");
}

// Attributes go before group-title in the tagged form, are read back by their whole
// name, survive an edit of the name and stay out of the simple form.
TEST(PlaylistDocument, AttributesAreWrittenReadAndKept) {
  auto doc = PlaylistDocument::Parse("#EXTM3U\n#EXTINF:-1 my-id=\"no\" group-title=\"A\",Old\nhttp://0/\n");
  ASSERT_TRUE(doc);
  // Within the value the quote would end the attribute and the line break would split the entry
  // line, so both are dropped and "ab" is left.
  doc->Append({u"One, two", u"http://1/", u"Jazz"}, {{u"id", u"a\"b\n"}});
  EXPECT_EQ(doc->Bytes(),
            "#EXTM3U\n#EXTINF:-1 my-id=\"no\" group-title=\"A\",Old\nhttp://0/\n"
            "#EXTINF:-1 id=\"ab\" group-title=\"Jazz\",One, two\nhttp://1/\n");
  // A plain search for the text id=" would stop inside my-id=" and wrongly return "no".
  EXPECT_EQ(doc->Attribute(0, u"id"), u"");
  EXPECT_EQ(doc->Attribute(0, u"my-id"), u"no");
  EXPECT_EQ(doc->Attribute(1, u"id"), u"ab");
  EXPECT_EQ(Read(doc->Bytes()).names, (std::vector<std::u16string>{u"Old", u"One, two"}));
  // StationEntry has no field for id, so Replace has to carry it over from the existing line.
  doc->Replace(1, {u"One, two", u"http://1/", u"Jazz"}, {u"Three", u"http://1/", u"Rock"});
  EXPECT_EQ(doc->Attribute(1, u"id"), u"ab");
  EXPECT_EQ(Read(doc->Bytes()).names.back(), u"Three");

  auto simple = PlaylistDocument::Parse("#EXTM3U\n#EXTINF:-1,One\nhttp://1/\n");
  ASSERT_TRUE(simple);
  simple->Append({u"Two", u"http://2/", u""}, {{u"id", u"x"}});
  EXPECT_EQ(simple->Bytes(), "#EXTM3U\n#EXTINF:-1,One\nhttp://1/\n#EXTINF:-1,Two\nhttp://2/\n");
  EXPECT_EQ(simple->Attribute(1, u"id"), u"");
}

// A Windows-1252 file keeps its encoding while it can hold the text; a name it cannot
// hold makes the whole file UTF-8 with a mark, the same text in every line.
TEST(PlaylistDocument, EncodingFollowsTheFile) {
  // The byte E9 is é in Windows-1252. Followed by a line feed it is not valid UTF-8, so the file
  // cannot pass for UTF-8.
  const std::string file = "#EXTM3U\n#EXTINF:-1 group-title=\"G\",Caf\xE9\nhttp://1/\n";
  auto doc = PlaylistDocument::Parse(file);
  ASSERT_TRUE(doc);
  doc->Append({u"Cr\u00e8me", u"http://2/", u"G"});
  EXPECT_EQ(doc->Bytes(), file + "#EXTINF:-1 group-title=\"G\",Cr\xE8me\nhttp://2/\n");
  // Windows-1252 has no Cyrillic, so this append forces the switch. The names already there must
  // be converted, not copied: é goes from E9 to C3 A9.
  doc->Append({u"\u041c\u0438\u0440", u"http://3/", u"G"});
  const std::string bytes = doc->Bytes();
  EXPECT_TRUE(bytes.starts_with("\xEF\xBB\xBF#EXTM3U\n"));
  EXPECT_EQ(Read(bytes).names, (std::vector<std::u16string>{u"Caf\u00e9", u"Cr\u00e8me", u"\u041c\u0438\u0440"}));

  // The length is given because the text holds zero bytes, at which a plain literal would end:
  // mark 2, header 14, break 4, address 18, break 4, together 42. The literal is split before the
  // digits so that \0 and a digit do not merge into one octal escape.
  const std::string utf16(
      "\xFF\xFE#\0E\0X\0T\0M\0"
      "3\0U\0\r\0\n\0h\0t\0t\0p\0:\0/\0/\0"
      "1\0/\0\r\0\n\0",
      42);
  auto wide = PlaylistDocument::Parse(utf16);
  ASSERT_TRUE(wide);
  wide->Append({u"\u00c9", u"http://2/", u""});
  // UTF-16 can hold the new name, so the old bytes must remain, unconverted, as the start of the
  // file.
  EXPECT_EQ(wide->Bytes().substr(0, utf16.size()), utf16);
  EXPECT_EQ(Read(wide->Bytes()).names, (std::vector<std::u16string>{u"http://1/", u"\u00c9"}));
}

// A UTF-16 file cut short within a character: a station added after it keeps the
// bytes of the one before, but for that half character, and reads back.
TEST(PlaylistDocument, AStationAddedAfterHalfACharacterReadsBack) {
  const std::string cut(
      "\xFF\xFE#\0E\0X\0T\0M\0"
      "3\0U\0\r\0\n\0h\0t\0t\0p\0:\0/\0/\0"
      "1\0/",
      35);
  auto doc = PlaylistDocument::Parse(cut);
  ASSERT_TRUE(doc);
  const std::string first = doc->StationBytes(0);
  doc->Append({u"Two", u"http://2/", u""});
  // The odd byte has to go before the break is added. If it stayed, the two-byte units after it
  // would be read one byte out of step and the new station would be lost.
  EXPECT_EQ(doc->StationBytes(0), first.substr(0, first.size() - 1) + std::string("\r\0\n\0", 4));
  const std::vector<std::u16string> urls = Read(doc->Bytes()).urls;
  ASSERT_EQ(urls.size(), 2u);
  EXPECT_EQ(urls[1], u"http://2/");
}

TEST(PlaylistDocument, WrongFormatIsNoDocument) {
  // Empty input and another playlist format both give an empty result, so a caller has to test it
  // before use.
  EXPECT_FALSE(PlaylistDocument::Parse(""));
  EXPECT_FALSE(PlaylistDocument::Parse("[playlist]\nFile1=http://a/\n"));
}

}  // namespace
