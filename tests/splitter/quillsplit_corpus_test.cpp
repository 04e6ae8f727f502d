// Real playlists from the wild, converted by Quillsplit: the folder it writes holds
// exactly the stations the playlist names, and the player's folder listing shows
// exactly those stations.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "catalogue/name_filter.h"
#include "catalogue/playlist_lines.h"
#include "catalogue/station_folder.h"
#include "catalogue/title_pattern.h"
#include "platform/codepage/codepage.h"
#include "tests/splitter/split_run.h"
#include "tests/support/test_playlists.h"

namespace splittest {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// One row of the corpus table. The counts and sample bytes are literals, so a change in the
// catalogue helpers that ExpectedStations relies on cannot shift them along with the expectation.
struct CorpusCase {
  const char* file;
  std::size_t stations;  // files written
  std::size_t skipped;   // address lines without a station name of their own
  Files samples;         // a few names with the exact bytes of their files
};

// googletest picks this up by argument-dependent lookup and prints the file name for a failing
// case; without it the report would show the row as raw bytes.
std::ostream& operator<<(std::ostream& os, const CorpusCase& c) {
  return os << c.file;
}

// A station count is a count of distinct names, because equal names share one file. Sample names
// keep the outer spaces and commas of the title, as in " Burana Select Radio", since they are
// looked up untrimmed.
const std::vector<CorpusCase> kCorpus = {
    {"hls_master_quortex_audio_only.m3u8", 0, 0, {}},
    {"hls_media_audacy_abs_https.m3u", 0, 7, {}},
    {"hls_media_usp_live_audio128k.m3u8", 0, 0, {}},
    {"pls_hardfm_crlf_countmismatch.pls", 0, 0, {}},
    {"pls_somafm_groovesalad_lf.pls", 0, 0, {}},
    {"mixed_tagged_simple_ru.m3u",
     16,
     0,
     {{"Вести FM", "http://cast-vestifm.gtrk-vyatka.ru\r\n"},
      {"Ultra", "https://nashe1.hostingradio.ru:80/ultra-128.mp3\r\n"}}},
    {"noheader_tagged_cjk.m3u8",
     21,
     0,
     {{"中国之声", "https://lhttp.qingting.fm/live/20500102/64k.mp3?app_id=web\r\n"},
      {"CCTV-1 综合", "https://piccpndali.v.myalicdn.com/audio/cctv1_2.m3u8\r\n"}}},
    {"odd_bom_cjk_extinf0.m3u",
     459,
     1,
     {{"Big B Radio - 中文流行", "http://cpop.bigbradio.net/s\r\n"},
      {"金陵之声,",
       "http://[2409:8087:2004:10::2786:474b]/ott.js.chinamobile.com/PLTV/4/224/3221227940/index.m3u8?icpid=4&RTS="
       "1639880648&from=1&hms_devid=221&vqe=3\r\n"}}},
    {"simple_comments_bbc_hls.m3u8",
     26,
     0,
     {{"BBC - BBC World Service",
       "http://a.files.bbci.co.uk/media/live/manifesto/audio/simulcast/hls/nonuk/sbr_low/ak/"
       "bbc_world_service.m3u8\r\n"},
      {"SomaFM cliqhop idm", "https://ice6.somafm.com/cliqhop-256-mp3\r\n"}}},
    {"simple_large_tr_crlf.m3u",
     1068,
     0,
     {{"90'LAR", "https://moondigitalmaster.radyotvonline.net/90lar/playlist.m3u8\r\n"},
      {"RADYO ÇINAR", "http://sunucu.radyodinle.com:7634/;\r\n"}}},
    {"simple_ru_https.m3u8",
     162,
     0,
     {{"Наше Радио", "https://nashe1.hostingradio.ru:80/nashe-128.mp3\r\n"},
      {"Radio Record «Rap Classics»", "https://radiorecord.hostingradio.ru/rapclassics96.aacp\r\n"}}},
    {"tagged_bom_ru_sparse_groups.m3u",
     131,
     0,
     {{"Business FM 87.5", "http://bfm.hostingradio.ru:8004/fm\r\n"},
      {"Радио Вера 100.9", "http://radiovera.hostingradio.ru:8007/radiovera_128\r\n"}}},
    {"tagged_kodinerds_de_dup_group.m3u",
     197,
     0,
     {{"RMF FM", "http://195.150.20.243/RMFFM48\r\n"}, {"Hitradio Ö3", "http://mp3stream7.apasf.apa.at:8000/\r\n"}}},
    {"tagged_kz_cyrillic_blanklines.m3u8",
     17,
     0,
     {{"Qazaq Radiosy", "https://radio-streams.kaztrk.kz/qazradio/qazradio/icecast.audio\r\n"},
      {"Ретро FM Qazaqstan", "http://player.tengrifm.kz:8000/vostokfm\r\n"}}},
    {"tagged_large_pcradio_ru_crlf.m3u",
     4610,
     0,
     {{" Burana Select Radio", "http://str3.pcradio.ru/rad_brnslctrd-hi\r\n"},
      {" Big R Radio - Vocal Jazz ", "http://str3.pcradio.ru/rad_bgrrdvcljzz-hi\r\n"},
      {" Berliner Rundfunk 91.4", "http://str3.pcradio.ru/berlin_rund914-hi\r\n"}}},
    {"tagged_pervii_metal_crlf_quotes.m3u",
     100,
     0,
     {{" idobi Howl idobi.com - 128 kbits", "http://173.245.78.93:80\r\n"},
      {" Aggression @ Distortion Radio [www.distortionradio.com] - 64 kbits",
       "http://s1.distortionradio.com:80/aggression-64\r\n"}}},
};

// What the folder must hold: each "#EXTINF:" line opens an entry named by its filtered
// title, and the entry's first address line files its name under that address; an
// address after it has no name of its own.
Files ExpectedStations(const fs::path& playlist) {
  Files files;
  // Empty means that no entry is waiting for its address.
  std::u16string name;
  for (const std::u16string& line : catalogue::LoadPlaylistLines(playlist)) {
    if (line.starts_with(u"#EXTINF:")) {
      // A line without a matching title leaves the name empty, and so does a title of which the
      // filter keeps nothing; the address that follows is then not filed.
      const auto title = catalogue::MatchTitle(line);
      name = title ? catalogue::StripInvalidChars(*title, catalogue::kInvalidNameChars) : u"";
    } else if ((line.starts_with(u"http://") || line.starts_with(u"https://")) && !name.empty()) {
      // Assignment lets a later station of the same name replace the earlier one, so a name that
      // occurs twice with addresses A and B ends up holding B and counts once.
      files[codepage::ToUtf8(name)] = codepage::ToUtf8(line) + "\r\n";
      // Closes the entry: with a title followed by addresses A and B, A is filed and B finds an
      // empty name.
      name.clear();
    }
  }
  return files;
}

// Counts line ends, so empty text gives 0 and a last line without its newline is not counted.
std::size_t CountLines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class QuillsplitCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(QuillsplitCorpus, WritesExactlyTheStationsOfThePlaylist) {
  const CorpusCase& c = GetParam();
  const fs::path playlist = test_support::PlaylistFolder() / c.file;
  ASSERT_TRUE(fs::is_regular_file(playlist)) << playlist;
  ProgramFolder program;

  const RunResult run = program.Run({playlist.string()});

  // Stops here on failure, because the folder of a failed run would only add misleading
  // differences below.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, program.Stations().string() + "\n");
  // One line on stderr stands for one skipped address, so any other message, such as one about a
  // shortened name, would also break this count.
  EXPECT_EQ(CountLines(run.err), c.skipped) << run.err;
  const Files written = ReadFolder(program.Stations());
  EXPECT_EQ(written.size(), c.stations);
  for (const auto& [name, bytes] : c.samples) {
    const auto it = written.find(name);
    // Has to be an ASSERT: the next line dereferences the iterator, which must not be the end.
    ASSERT_NE(it, written.end()) << "missing station: " << name;
    EXPECT_EQ(it->second, bytes) << name;
  }
  // Compares names and bytes of the whole folder, so a surplus file fails as well as a missing or
  // altered one.
  EXPECT_EQ(written, ExpectedStations(playlist));

  std::vector<std::string> listed;
  for (const std::u16string& name : catalogue::ScanStationNames(program.Stations()))
    listed.push_back(codepage::ToUtf8(name));
  // The map yields its names in std::string order, so the listing is put into the same order.
  // Sorting comes after the conversion because UTF-16 and UTF-8 order differ for characters beyond
  // U+FFFF.
  std::sort(listed.begin(), listed.end());
  std::vector<std::string> names;
  for (const auto& entry : written) names.push_back(entry.first);
  EXPECT_EQ(listed, names);
}

INSTANTIATE_TEST_SUITE_P(Corpus, QuillsplitCorpus, ::testing::ValuesIn(kCorpus), [](const auto& info) {
  std::string name = info.param.file;
  // googletest allows only letters, digits and underscores in a case name, so simple_ru_https.m3u8
  // becomes simple_ru_https_m3u8. Names must stay distinct after this, and a file name with a
  // hyphen or space would need more replacing.
  std::replace(name.begin(), name.end(), '.', '_');
  return name;
});

}  // namespace
}  // namespace splittest
