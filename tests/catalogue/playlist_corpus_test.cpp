// Real playlists from public repositories (tests/playlists, byte-exact; its SOURCES.md
// says where each one comes from). Every entry's name and address are checked against the lines
// of the file itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "catalogue/name_filter.h"
#include "catalogue/playlist_lines.h"
#include "catalogue/playlist_reader.h"
#include "tests/support/test_playlists.h"

namespace fs = std::filesystem;
using namespace catalogue;

namespace {

const fs::path kData = test_support::PlaylistFolder();

// One playlist and what reading it must give. firstName and firstUrl count only when entries is
// not zero, and namedByAddress is compared with the number of entries whose name equals their
// address.
struct CorpusCase {
  const char* file;
  PlaylistForm form;
  std::size_t entries;
  std::size_t namedByAddress;  // entries with no usable title
  std::size_t captions;        // non-empty group captions (tagged form)
  std::u16string firstName;
  std::u16string firstUrl;
};

void PrintTo(const CorpusCase& c, std::ostream* os) {
  *os << c.file;
}

// The "#EXTINF:" line that an address line answers: the closest one above it with no
// other address line in between, or nullptr.
const std::u16string* EntryLineFor(const std::vector<std::u16string>& lines, std::size_t addressLine) {
  for (std::size_t i = addressLine; i-- > 0;) {
    // An entry line answers only the first address under it: a second address meets that first one
    // on the way up and gets nullptr.
    if (IsAddressLine(lines[i])) return nullptr;
    if (IsEntryLine(lines[i])) return &lines[i];
  }
  return nullptr;
}

// The value of the first non-empty group-title attribute, found by plain search.
std::u16string GroupTitleOf(const std::u16string& line) {
  const std::u16string key = u"group-title=\"";
  // Going on from at + 1 lets a line carry the attribute more than once: an empty value (end ==
  // start) or one with no closing quote is passed over and a later filled one is taken.
  for (std::size_t at = line.find(key); at != line.npos; at = line.find(key, at + 1)) {
    const std::size_t start = at + key.size();
    const std::size_t end = line.find(u'"', start);
    if (end != line.npos && end > start) return line.substr(start, end - start);
  }
  return {};
}

// A tagged name follows a comma of its filtered "#EXTINF:" line and runs to the end of
// it, or (when the title holds a double quote) up to that quote.
bool NameEndsTheLine(const std::u16string& name, const std::u16string& entryLine) {
  // Tagged names come out of the reader filtered, so the raw line has to go through the same
  // filter before the two can be compared.
  const std::u16string filtered = StripInvalidChars(entryLine, kInvalidNameChars);
  // Leaves tail at 1 or more, so filtered[tail - 1] below stays inside the string.
  if (filtered.size() <= name.size()) return false;
  const std::size_t tail = filtered.size() - name.size();
  // The character before the name must be a comma, otherwise a mere tail of the title would pass:
  // on a line ending in ",Jazz Radio" the name "Radio" has a space before it.
  if (filtered.ends_with(name) && filtered[tail - 1] == u',') return true;
  const std::size_t at = filtered.rfind(u"," + name + u"\"");
  // When a quote closes the name, no comma may follow the one found, so the name has to start at
  // the last comma of the line.
  return at != filtered.npos && filtered.find(u',', at + 1) == filtered.npos;
}

class Corpus : public ::testing::TestWithParam<CorpusCase> {};

// Walks the entries and the lines of the file together in one forward pass, so the addresses have
// to be listed in file order. The expected names and captions are worked out from the raw lines,
// not taken from the reader.
TEST_P(Corpus, LoadsWithEveryEntryPaired) {
  const CorpusCase& c = GetParam();
  const auto lines = LoadPlaylistLines(kData / c.file);
  const PlaylistReadResult result = ReadPlaylist(lines);
  const StationLists& lists = result.lists;
  // The player reads the file straight from its bytes, and must find the same.
  const PlaylistReadResult direct = ReadPlaylistFile(kData / c.file);
  EXPECT_EQ(direct.form, result.form);
  EXPECT_EQ(direct.lists.names, lists.names);
  EXPECT_EQ(direct.lists.urls, lists.urls);
  EXPECT_EQ(direct.lists.groups, lists.groups);
  // These are ASSERTs because a wrong size would make front() and the indexing below read outside
  // the lists.
  ASSERT_EQ(result.form, c.form);
  ASSERT_EQ(lists.names.size(), c.entries);
  ASSERT_EQ(lists.urls.size(), c.entries);
  // The simple form gives an empty groups list, not a list of empty captions.
  ASSERT_EQ(lists.groups.size(), c.form == PlaylistForm::Tagged ? c.entries : 0u);
  if (c.entries == 0) return;
  EXPECT_EQ(lists.names.front(), c.firstName);
  EXPECT_EQ(lists.urls.front(), c.firstUrl);

  std::size_t namedByAddress = 0, captions = 0, line = 0;
  for (std::size_t i = 0; i < c.entries; ++i) {
    const std::u16string& url = lists.urls[i];
    const std::u16string& name = lists.names[i];
    while (line < lines.size() && lines[line] != url) ++line;
    // Running out of lines means the address was altered or is listed out of order. The test has
    // to stop here, as the code below would index past the last line.
    ASSERT_LT(line, lines.size()) << "entry " << i << ": address not found in file order";
    const std::u16string* entry = EntryLineFor(lines, line);
    if (name == url) ++namedByAddress;
    if (c.form == PlaylistForm::Simple) {
      if (name != url) {
        ASSERT_NE(entry, nullptr) << "entry " << i;
        // Simple names are not filtered, so the title has to match character for character.
        EXPECT_EQ(u"#EXTINF:-1," + name, *entry) << "entry " << i;
      }
    } else {
      if (name != url) {
        ASSERT_NE(entry, nullptr) << "entry " << i;
        EXPECT_TRUE(NameEndsTheLine(name, *entry)) << "entry " << i << " at line " << line + 1;
      }
      // An address with no entry line of its own must have an empty caption, not the group of the
      // station before it.
      const std::u16string group = entry ? GroupTitleOf(*entry) : std::u16string();
      EXPECT_EQ(lists.groups[i], group.empty() ? u"" : u"Group Title: " + group) << "entry " << i;
      if (!lists.groups[i].empty()) ++captions;
    }
    // Steps past the matched line, so when two entries share an address the second has to find a
    // line of its own.
    ++line;
  }
  EXPECT_EQ(namedByAddress, c.namedByAddress);
  EXPECT_EQ(captions, c.captions);
}

using F = PlaylistForm;

// A row holds the file, its form, the three counts and the first entry. The last five rows list no
// stations, yet the first two of those are still recognised as tagged, which keeps "nothing to
// list" apart from WrongFormat.
INSTANTIATE_TEST_SUITE_P(
    Playlists, Corpus,
    ::testing::Values(CorpusCase{"tagged_large_pcradio_ru_crlf.m3u", F::Tagged, 4616, 0, 4616, u" Burana Select Radio",
                                 u"http://str3.pcradio.ru/rad_brnslctrd-hi"},
                      CorpusCase{"tagged_bom_ru_sparse_groups.m3u", F::Tagged, 138, 0, 2, u"Business FM 87.5",
                                 u"http://bfm.hostingradio.ru:8004/fm"},
                      CorpusCase{"tagged_pervii_metal_crlf_quotes.m3u", F::Tagged, 100, 0, 100,
                                 u" idobi Howl idobi.com - 128 kbits", u"http://173.245.78.93:80"},
                      CorpusCase{"tagged_kodinerds_de_dup_group.m3u", F::Tagged, 197, 0, 197,
                                 u"Jaque Arnoux Radio jaquearnoux.deradio - 128 kbits",
                                 u"http://5.189.132.61:8000/musik.ogg"},
                      CorpusCase{"tagged_kz_cyrillic_blanklines.m3u8", F::Tagged, 17, 0, 17, u"Qazaq Radiosy",
                                 u"https://radio-streams.kaztrk.kz/qazradio/qazradio/icecast.audio"},
                      CorpusCase{"odd_bom_cjk_extinf0.m3u", F::Tagged, 460, 1, 0, u"Big B Radio - 中文流行",
                                 u"http://cpop.bigbradio.net/s"},
                      CorpusCase{"mixed_tagged_simple_ru.m3u", F::Simple, 16, 12, 0,
                                 u"http://cast-vestifm.gtrk-vyatka.ru", u"http://cast-vestifm.gtrk-vyatka.ru"},
                      CorpusCase{"simple_large_tr_crlf.m3u", F::Simple, 2236, 0, 0, u"90'LAR",
                                 u"https://moondigitalmaster.radyotvonline.net/90lar/playlist.m3u8"},
                      CorpusCase{"simple_ru_https.m3u8", F::Simple, 162, 0, 0, u"Наше Радио",
                                 u"https://nashe1.hostingradio.ru:80/nashe-128.mp3"},
                      CorpusCase{"simple_comments_bbc_hls.m3u8", F::Simple, 26, 0, 0, u"BBC - BBC World Service",
                                 u"http://a.files.bbci.co.uk/media/live/manifesto/audio/simulcast/hls/nonuk/sbr_low/ak/"
                                 u"bbc_world_service.m3u8"},
                      CorpusCase{"hls_media_audacy_abs_https.m3u", F::Tagged, 7, 7, 0,
                                 u"https://prod-54-225-16-35.amperwave.net/id3/1/0/b/59/"
                                 u"59e664b0552b797f3d4f3a2545e25e4a-TSHLS-AAC-BR128SR44100C2HE0MP4_0.aac",
                                 u"https://prod-54-225-16-35.amperwave.net/id3/1/0/b/59/"
                                 u"59e664b0552b797f3d4f3a2545e25e4a-TSHLS-AAC-BR128SR44100C2HE0MP4_0.aac"},
                      CorpusCase{"hls_master_quortex_audio_only.m3u8", F::Tagged, 0, 0, 0, u"", u""},
                      CorpusCase{"hls_media_usp_live_audio128k.m3u8", F::Tagged, 0, 0, 0, u"", u""},
                      CorpusCase{"noheader_tagged_cjk.m3u8", F::WrongFormat, 0, 0, 0, u"", u""},
                      CorpusCase{"pls_somafm_groovesalad_lf.pls", F::WrongFormat, 0, 0, 0, u"", u""},
                      CorpusCase{"pls_hardfm_crlf_countmismatch.pls", F::WrongFormat, 0, 0, 0, u"", u""}),
    [](const auto& info) {
      // GoogleTest needs unique test names made of letters, digits and underscores, so other
      // characters, such as the dot before m3u, become underscores. The cast matters because
      // isalnum is undefined for a negative char.
      std::string name = info.param.file;
      std::replace_if(
          name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return name;
    });

// Looks up one station by name and expects exactly that address.
std::u16string UrlOf(const StationLists& lists, const std::u16string& name) {
  const auto it = std::find(lists.names.begin(), lists.names.end(), name);
  // A position in names is also the position in urls, since the two lists run in parallel. The
  // text for a missing name equals no address, so the caller's comparison fails and shows the
  // reason.
  return it == lists.names.end() ? u"(not listed)" : lists.urls[it - lists.names.begin()];
}

TEST(CorpusEntries, CommasAndQuotesInAttributesDoNotBreakNames) {
  const auto kodinerds = ReadPlaylist(LoadPlaylistLines(kData / "tagged_kodinerds_de_dup_group.m3u")).lists;
  EXPECT_EQ(UrlOf(kodinerds, u"NDR 90.3"),
            u"http://ndr-ndr903-hamburg.cast.addradio.de/ndr/ndr903/hamburg/mp3/128/stream.mp3");
  const auto pervii = ReadPlaylist(LoadPlaylistLines(kData / "tagged_pervii_metal_crlf_quotes.m3u")).lists;
  // The spaces around the name are part of it: the reader does not trim titles, and a lookup
  // without them would find nothing.
  EXPECT_EQ(UrlOf(pervii, u" Radio "), u"http://radiosv.ddns.net:9999/stream/1/");
  const auto large = ReadPlaylist(LoadPlaylistLines(kData / "tagged_large_pcradio_ru_crlf.m3u")).lists;
  EXPECT_EQ(UrlOf(large, u" Radio NEVERMIND "), u"http://str3.pcradio.ru/rad_nvrmndrd-hi");
  // 1127 entries carry a comma inside group-title; none may be named by a piece of it.
  const std::size_t commaGroups = std::count_if(large.groups.begin(), large.groups.end(),
                                                [](const std::u16string& g) { return g.find(u',') != g.npos; });
  EXPECT_EQ(commaGroups, 1127u);
  for (std::size_t i = 0; i < large.names.size(); ++i) {
    // Cuts off the 13 characters of the prefix. substr throws when the caption is shorter, so this
    // relies on every entry of the file having a group, as its row above expects (4616 of 4616).
    const std::u16string group = large.groups[i].substr(std::u16string(u"Group Title: ").size());
    // A name wrongly started at a comma inside the attribute would contain group text; a name that
    // is wholly a piece of the group is what this search catches.
    EXPECT_EQ(group.find(large.names[i]), group.npos) << "entry " << i;
  }
}

TEST(CorpusEntries, SecondAddressUnderOneEntryIsListedByItsAddress) {
  const auto lists = ReadPlaylist(LoadPlaylistLines(kData / "odd_bom_cjk_extinf0.m3u")).lists;
  EXPECT_EQ(UrlOf(lists, u"香港电台 普通话"),
            u"https://rthkaudio6-lh.akamaihd.net/i/radiopth_1@355869/index_56_a-p.m3u8");
  // Finding the address among the names shows that the title above it was not given out a second
  // time.
  EXPECT_EQ(UrlOf(lists, u"https://satellitepull.cnr.cn/live/wx32jsgsgb/playlist.m3u8"),
            u"https://satellitepull.cnr.cn/live/wx32jsgsgb/playlist.m3u8");
}

}  // namespace
