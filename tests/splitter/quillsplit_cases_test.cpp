// Quillsplit run as a user runs it, against a table of small playlists: what it prints,
// its exit code and every file it leaves in the station folder, byte for byte.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/splitter/split_run.h"

namespace splittest {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// Goes to stdout with exit code 0. A run with no argument or with two prints it after the folder
// line, while --help and -h print it first, without that line.
const std::string kUsage = "Usage: Quillsplit <M3U filename>\n";
// Also on stdout, after the folder line, but with exit code 1 and nothing on stderr.
const std::string kRefusal = "please delete or rename the folder stations\n";

// Encodes text as UTF-16 in the asked byte order, its byte order mark in front, so that the table
// can hold such playlists as plain byte strings. The bytes are put together by hand, so the result
// does not depend on the byte order of the machine the test runs on.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  for (char16_t c : text) {
    // Each 16-bit unit is split on its own: U+0395 gives 03 and 95, stored as 95 03 in little
    // endian and 03 95 in big endian. A character beyond U+FFFF is already two units in text, so
    // its surrogates keep their order and only the bytes within each are swapped.
    const char hi = static_cast<char>(c >> 8), lo = static_cast<char>(c & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

// What stands at the station folder's path before the program runs: nothing, a folder holding the
// one file "Keep", or a plain file that blocks the name.
enum class Before { Nothing, StationsFolder, StationsFile };

// One row of the table: what is on disk and on the command line before the run, then what must be
// found after it. The rows use designated initialisers, which must follow the order of these
// members, so moving a member breaks the rows that name both it and its neighbour. A member that a
// row leaves out takes the default given here, which describes a successful run on list.m3u that
// prints nothing beyond the folder line.
struct Case {
  const char* name;
  // Raw bytes, written as they stand, so that line breaks, byte order marks and bytes that are not
  // valid UTF-8 reach the program unchanged.
  std::string playlist = "";  // written to work/<playlistPath>
  std::vector<std::string> args = {"list.m3u"};
  // Empty means that no playlist is written at all, for the rows about a missing one. It is
  // separate from args: a row that changes one usually has to change the other.
  std::string playlistPath = "list.m3u";
  Before before = Before::Nothing;
  int exitCode = 0;
  std::string outAfterPath = "";            // stdout after the folder line
  // Each part must occur somewhere in stderr; neither their order nor any further text is checked.
  // A skipped entry is reported here and still leaves the exit code at 0.
  std::vector<std::string> errParts = {};   // empty: stderr must be empty; {WORK} stands for the working folder
  std::optional<Files> stations = Files{};  // nullopt: no station folder may exist
};

// GoogleTest prints a parameter through this operator when a test fails; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << c.name;
}

// Fills the placeholders of an expected message with the paths of this run, which are known only
// once its ProgramFolder exists.
std::string Expand(std::string text, const ProgramFolder& program) {
  for (auto [key, value] : {std::pair{std::string("{WORK}"), program.WorkDir().string()},
                            std::pair{std::string("{STATIONS}"), program.Stations().string()}}) {
    // The search goes on behind the inserted value, so a path that itself contained the
    // placeholder could not keep the loop running for ever.
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

// 255 bytes, the longest file name the file system takes (127 two-byte letters and
// one more), yet only 128 of the path's 259 characters.
const std::string kLongestName = [] {
  std::string name;
  for (int i = 0; i < 127; ++i) name += "\xD0\x96";
  return name + "a";
}();

// 400 bytes: 200 two-byte letters, cut to 127 of them, 254 bytes.
const std::string kTooLongName = [] {
  std::string name;
  // A cut at 255 bytes would fall inside the 128th letter, which takes bytes 255 and 256, so the
  // last whole letter ends at byte 254.
  for (int i = 0; i < 200; ++i) name += "\xD0\x96";
  return name;
}();

const std::vector<Case> kCases = {
    {.name = "tagged_form_crlf",
     .playlist = "#EXTM3U\r\n#EXTINF:-1 tvg-id=\"r1\" group-title=\"Rock\",Rock FM\r\nhttp://rock.example/live\r\n"
                 "#EXTINF:-1 group-title=\"Jazz\",Jazz 24\r\nhttp://jazz.example:8000/stream.mp3\r\n",
     .stations =
         Files{{"Rock FM", "http://rock.example/live\r\n"}, {"Jazz 24", "http://jazz.example:8000/stream.mp3\r\n"}}},
    {.name = "simple_form_lf_commas_stay_in_name",
     .playlist = "#EXTM3U\n#EXTINF:-1,Alpha\nhttp://a.example/\n#EXTINF:-1,Beta, the second\nhttp://b.example/\n",
     .stations = Files{{"Alpha", "http://a.example/\r\n"}, {"Beta, the second", "http://b.example/\r\n"}}},
    {.name = "no_header_lone_cr_no_final_break",
     .playlist = "#EXTINF:-1,One\rhttp://one.example/\r#EXTINF:-1,Two\rhttp://two.example/",
     .stations = Files{{"One", "http://one.example/\r\n"}, {"Two", "http://two.example/\r\n"}}},
    {.name = "mixed_breaks_blank_lines_and_directives",
     .playlist = "#EXTM3U\n\r\n# comment\r#EXTINF:-1,Blank\n\n#EXTVLCOPT:network-caching=1000\r\nhttp://x.example/\n\n",
     .stations = Files{{"Blank", "http://x.example/\r\n"}}},
    {.name = "utf8_bom_before_first_title",
     .playlist =
         "\xEF\xBB\xBF#EXTINF:-1,\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA0\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\n"
         "http://retro.example/\xC3\xBC\n",
     .stations = Files{{"\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE \xD0\xA0\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE",
                        "http://retro.example/\xC3\xBC\r\n"}}},
    {.name = "utf16le_bom",
     .playlist =
         Utf16(u"#EXTM3U\r\n#EXTINF:-1,\u0395\u03BB\u03BB\u03AC\u03B4\u03B1 \U0001F600\r\nhttp://gr.example/\u03CE\r\n",
               false),
     .stations = Files{{"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1 \xF0\x9F\x98\x80",
                        "http://gr.example/\xCF\x8E\r\n"}}},
    {.name = "utf16be_bom",
     .playlist = Utf16(u"#EXTINF:-1,\u65E5\u672C FM\nhttp://jp.example/\n", true),
     .stations = Files{{"\xE6\x97\xA5\xE6\x9C\xAC FM", "http://jp.example/\r\n"}}},
    {.name = "utf8_without_bom",
     .playlist = "#EXTINF:-1,\xC5\x81\xC3\xB3\x64\xC5\xBA FM\nhttp://lodz.example/\n",
     .stations = Files{{"\xC5\x81\xC3\xB3\x64\xC5\xBA FM", "http://lodz.example/\r\n"}}},
    {.name = "windows1252_without_bom_is_written_as_utf8",
     .playlist = "#EXTINF:-1,Caf\xE9 del Mar\nhttp://cafe.example/\xE9t\xE9\n",
     .stations = Files{{"Caf\xC3\xA9 del Mar", "http://cafe.example/\xC3\xA9t\xC3\xA9\r\n"}}},
    {.name = "duplicate_filtered_names_keep_later_address",
     .playlist = "#EXTINF:-1,AC/DC Radio\nhttp://first.example/\n#EXTINF:-1,Other\nhttp://other.example/\n"
                 "#EXTINF:-1,ACDC Radio\nhttp://second.example/\n",
     .stations = Files{{"ACDC Radio", "http://second.example/\r\n"}, {"Other", "http://other.example/\r\n"}}},
    {.name = "filtered_characters_vanish",
     .playlist = "#EXTINF:-1,Rock: 80s / 90s? <Best> {#1} 100% R&B *~|\\ \xC2\x93\xE2\x80\x9CQuoted\xE2\x80\x9D\n"
                 "http://filtered.example/\n",
     .stations =
         Files{{"Rock 80s  90s Best 1 100 RB  \xE2\x80\x9CQuoted\xE2\x80\x9D", "http://filtered.example/\r\n"}}},
    {.name = "https_entries_are_stations",
     .playlist = "#EXTINF:-1,Secure\nhttps://secure.example/s\n#EXTINF:-1,Plain\nhttp://plain.example/\n",
     .stations = Files{{"Secure", "https://secure.example/s\r\n"}, {"Plain", "http://plain.example/\r\n"}}},
    {.name = "address_before_any_title_is_skipped",
     .playlist = "#EXTM3U\nhttp://orphan.example/\n#EXTINF:-1,Named\nhttp://named.example/\n",
     .errParts = {"Quillsplit: line 2 skipped, no station name for the address \"http://orphan.example/\"\n"},
     .stations = Files{{"Named", "http://named.example/\r\n"}}},
    {.name = "title_without_match_starts_an_unnamed_entry",
     .playlist = "#EXTINF:-1,First\nhttp://first.example/\n#EXTINF:-1,\nhttps://untitled.example/\n"
                 "#EXTINF:,NoDuration\nhttp://noduration.example/\n",
     .errParts = {"https://untitled.example/", "http://noduration.example/"},
     .stations = Files{{"First", "http://first.example/\r\n"}}},
    {.name = "title_emptied_by_filter_is_skipped",
     .playlist = "#EXTINF:-1,///???\nhttps://emptied.example/\n",
     .errParts = {"https://emptied.example/"}},
    {.name = "address_after_an_address_is_skipped_and_overwrites_nothing",
     .playlist = "#EXTINF:-1,Twice\nhttp://one.example/\n# comment\nhttps://two.example/\nhttp://three.example/\n"
                 "#EXTINF:-1,Next\nhttp://next.example/\n",
     .errParts = {"Quillsplit: line 4 skipped, no station name of its own for the address \"https://two.example/\"; "
                  "the station \"Twice\" keeps the address before it\n",
                  "Quillsplit: line 5 skipped, no station name of its own for the address "
                  "\"http://three.example/\"; the station \"Twice\" keeps the address before it\n"},
     .stations = Files{{"Twice", "http://one.example/\r\n"}, {"Next", "http://next.example/\r\n"}}},
    {.name = "quote_cuts_title_comma_in_attribute_does_not_start_it",
     .playlist = "#EXTINF:-1 tvg-name=\"News, Talk\" group-title=\"A,B\",Talk \"24\" Radio\nhttp://talk.example/\n",
     .stations = Files{{"Talk ", "http://talk.example/\r\n"}}},
    {.name = "prefixes_are_case_sensitive_and_address_kept_whole",
     .playlist = "#extinf:-1,Lower\nhttp://lower.example/\n#EXTINF:-1,Upper\nHTTP://UPPER.EXAMPLE/\n"
                 "  http://indented.example/\nhttp://kept.example/  \n",
     .errParts = {"http://lower.example/"},
     .stations = Files{{"Upper", "http://kept.example/  \r\n"}}},
    {.name = "tab_is_allowed_in_a_name",
     .playlist = "#EXTINF:-1,Tab\tName\nhttp://tab.example/\n",
     .stations = Files{{"Tab\tName", "http://tab.example/\r\n"}}},
    {.name = "longest_file_name_is_written",
     .playlist = "#EXTINF:-1," + kLongestName + "\nhttp://long.example/\n",
     .stations = Files{{kLongestName, "http://long.example/\r\n"}}},
    {.name = "name_longer_than_a_file_name_is_cut_at_a_whole_character",
     .playlist = "#EXTINF:-1," + kTooLongName + "\nhttp://long.example/\n#EXTINF:-1,After\nhttp://after.example/\n",
     .errParts = {"Quillsplit: line 2: the station name of 400 bytes is longer than a file name may be; its station is "
                  "filed under the first 254 bytes, \"" +
                  kTooLongName.substr(0, 254) + "\"\n"},
     .stations =
         Files{{kTooLongName.substr(0, 254), "http://long.example/\r\n"}, {"After", "http://after.example/\r\n"}}},
    {.name = "names_of_folders_are_skipped",
     .playlist = "#EXTINF:-1,Before\nhttp://before.example/\n#EXTINF:-1,..\nhttp://dots.example/\n"
                 "#EXTINF:-1,.\nhttps://dot.example/\n#EXTINF:-1,After\nhttp://after.example/\n",
     .errParts = {"Quillsplit: line 4 skipped, the station name \"..\" names a folder, not a file, for the address "
                  "\"http://dots.example/\"\n",
                  "Quillsplit: line 6 skipped, the station name \".\" names a folder, not a file, for the address "
                  "\"https://dot.example/\"\n"},
     .stations = Files{{"Before", "http://before.example/\r\n"}, {"After", "http://after.example/\r\n"}}},
    {.name = "relative_playlist_path_in_a_subfolder",
     .playlist = "#EXTINF:-1,Sub\nhttp://sub.example/\n",
     .args = {"lists/my list.m3u"},
     .playlistPath = "lists/my list.m3u",
     .stations = Files{{"Sub", "http://sub.example/\r\n"}}},
    {.name = "existing_station_folder_refuses",
     .playlist = "#EXTINF:-1,New\nhttp://new.example/\n",
     .before = Before::StationsFolder,
     .exitCode = 1,
     .outAfterPath = kRefusal,
     .stations = Files{{"Keep", "http://keep.example/\r\n"}}},
    {.name = "existing_station_folder_refuses_before_arguments",
     .args = {},
     .before = Before::StationsFolder,
     .exitCode = 1,
     .outAfterPath = kRefusal,
     .stations = Files{{"Keep", "http://keep.example/\r\n"}}},
    {.name = "no_arguments_prints_usage", .args = {}, .outAfterPath = kUsage, .stations = std::nullopt},
    {.name = "two_arguments_print_usage",
     .playlist = "#EXTINF:-1,X\nhttp://x.example/\n",
     .args = {"my", "list.m3u"},
     .outAfterPath = kUsage,
     .stations = std::nullopt},
    {.name = "missing_playlist_leaves_no_folder",
     .args = {"missing.m3u"},
     .playlistPath = "",
     .exitCode = 1,
     .errParts = {"Exception EFOpenError in module Quillsplit while reading the playlist \"{WORK}/missing.m3u\".\n",
                  "Cannot open file \"{WORK}/missing.m3u\". No such file or directory.\n"},
     .stations = std::nullopt},
    {.name = "missing_playlist_named_by_its_full_path_in_both_lines",
     .args = {"lists/../missing.m3u"},
     .playlistPath = "",
     .exitCode = 1,
     .errParts = {"Exception EFOpenError in module Quillsplit while reading the playlist \"{WORK}/missing.m3u\".\n",
                  "Cannot open file \"{WORK}/missing.m3u\". No such file or directory.\n"},
     .stations = std::nullopt},
    {.name = "plain_file_named_stations_fails_folder_creation",
     .playlist = "#EXTINF:-1,X\nhttp://x.example/\n",
     .before = Before::StationsFile,
     .exitCode = 1,
     .errParts = {"Exception EInOutError in module Quillsplit while creating the folder \"{STATIONS}\".\n"},
     .stations = std::nullopt},
};

// Holds no state of its own: each row makes its own ProgramFolder in the test body, so no row sees
// the files of another.
class QuillsplitRun : public ::testing::TestWithParam<Case> {};

// Sets up the disk as the row says, runs the program once, then compares exit code, stdout, stderr
// and the station folder. The checks are EXPECTs where possible, so one failing row shows all its
// differences together.
TEST_P(QuillsplitRun, PrintsExitsAndWritesAsExpected) {
  const Case& c = GetParam();
  ProgramFolder program;
  if (!c.playlistPath.empty()) program.WriteWorkFile(c.playlistPath, c.playlist);
  const std::string plainFile = "not a folder\n";
  if (c.before == Before::StationsFolder) {
    fs::create_directory(program.Stations());
    // Binary mode keeps the CR LF as written, and the temporary stream closes at the end of the
    // statement, so the file is complete before the program starts. The refusing rows expect
    // exactly this file afterwards, which shows that the refusal changed nothing.
    std::ofstream(program.Stations() / "Keep", std::ios::binary) << "http://keep.example/\r\n";
  } else if (c.before == Before::StationsFile) {
    std::ofstream(program.Stations(), std::ios::binary) << plainFile;
  }

  const RunResult run = program.Run(c.args);

  EXPECT_EQ(run.exitCode, c.exitCode);
  // Compared whole: the path of the station folder comes first in every row, also when the run
  // then refuses, fails or prints the usage.
  EXPECT_EQ(run.out, program.Stations().string() + "\n" + c.outAfterPath);
  if (c.errParts.empty()) {
    EXPECT_EQ(run.err, "");
  }
  for (const std::string& part : c.errParts) {
    EXPECT_NE(run.err.find(Expand(part, program)), std::string::npos) << "stderr:\n"
                                                                      << run.err << "\nlacks:\n"
                                                                      << Expand(part, program);
  }
  EXPECT_FALSE(fs::exists(program.WorkDir() / "stations")) << "the folder belongs beside the executable";
  // Must come before the test of stations: that row has nullopt there, and the last branch would
  // fail on the plain file, which does exist at this path.
  if (c.before == Before::StationsFile) {
    EXPECT_EQ(ReadBytes(program.Stations()), plainFile);
  } else if (c.stations) {
    // An ASSERT, since without a folder there is nothing for the next line to read.
    ASSERT_TRUE(fs::is_directory(program.Stations()));
    // Whole maps are compared, so a file too many fails the row just as a missing one or a wrong
    // byte does.
    EXPECT_EQ(ReadFolder(program.Stations()), *c.stations);
  } else {
    EXPECT_FALSE(fs::exists(program.Stations()));
  }
}

// Help and version answer alone: no folder line, no folder, also beside an existing one.
TEST(QuillsplitInfo, HelpAndVersionPrintOnlyThemselves) {
  // The list needs one type for all its pairs, so the last text is made a std::string like kUsage.
  for (const auto& [argument, start] :
       {std::pair{"--help", kUsage}, std::pair{"-h", kUsage}, std::pair{"--version", std::string("Quillsplit ")}}) {
    ProgramFolder program;
    const RunResult run = program.Run({argument});
    EXPECT_EQ(run.exitCode, 0) << argument;
    // Only the beginning is fixed, which leaves the version number free to change.
    EXPECT_TRUE(run.out.starts_with(start)) << argument << ": " << run.out;
    EXPECT_EQ(run.out.find(program.Stations().string()), std::string::npos) << argument;
    EXPECT_EQ(run.err, "");
    EXPECT_FALSE(std::filesystem::exists(program.Stations()));
  }
}

// The row's name becomes the end of the test's name, as in
// Table/QuillsplitRun.PrintsExitsAndWritesAsExpected/utf16le_bom, so a single row can be run with
// a filter. GoogleTest therefore needs each name to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, QuillsplitRun, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace splittest
