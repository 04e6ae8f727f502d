// Recording a stream's kept bytes: files that ffprobe reads with their tags and
// lengths in every container, split by title, saved from a title's start, and what a
// full disk, an unwritable folder or a stop leaves behind.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/audio/include/quillaudio.h"
#include "platform/audio/record/file_name.h"
#include "platform/audio/record/frame_splitter.h"
#include "platform/audio/record/ogg_page_splitter.h"
#include "platform/audio/record/record_file.h"
#include "tests/audio_record/record_fixture.h"
#include "tests/audio_record/record_media.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace record_test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr uint64_t kAllKept = 3600 * 1000;

std::span<const uint8_t> BytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string IcyBlock(const std::string& title) {
  return "StreamTitle='" + title + "';";
}

// An EXTINF text as a playlist has it: the segment's length, then its title.
std::string Extinf(uint64_t durationUs, const std::string& title) {
  char length[32];
  std::snprintf(length, sizeof length, "%.3f,", static_cast<double>(durationUs) / 1e6);
  return length + title;
}

enum class Input { Mp3, Adts, Vorbis, Opus, HlsAac, HlsMp3 };

// A store holding titles.size() stretches of tone of secondsEach, each under its title
// (the way its container carries one), all received.
std::shared_ptr<ShiftStore> StoreOf(Input input, const std::vector<std::string>& titles, double secondsEach,
                                    const std::string& work) {
  switch (input) {
    case Input::Mp3:
    case Input::Adts: {
      auto store = NewStore();
      const std::string bytes = EncodeTone(input == Input::Mp3 ? ToneCodec::Mp3 : ToneCodec::Aac,
                                           secondsEach * static_cast<double>(titles.size()), 440, work);
      // ICY blocks fall between frames' bytes wherever the interval puts them.
      const size_t each = bytes.size() / titles.size();
      for (size_t i = 0; i < titles.size(); ++i) {
        Mark(*store, MarkerKind::Meta, IcyBlock(titles[i]));
        const size_t from = i * each, to = i + 1 == titles.size() ? bytes.size() : from + each;
        Append(*store, BytesOf(bytes).subspan(from, to - from));
      }
      return store;
    }
    case Input::Vorbis:
    case Input::Opus: {
      auto store = NewStore();
      for (size_t i = 0; i < titles.size(); ++i) {
        const size_t dash = titles[i].find(" - ");
        test_support::OggToneSpec spec;
        spec.seconds = secondsEach;
        spec.frequencyHz = 440 + 110 * static_cast<double>(i);
        spec.comments = {{"ARTIST", titles[i].substr(0, dash)}, {"TITLE", titles[i].substr(dash + 3)}};
        Append(*store, BytesOf(test_support::MakeOggTone(
                           work, input == Input::Vorbis ? test_support::OggCodec::Vorbis : test_support::OggCodec::Opus,
                           spec)));
      }
      return store;
    }
    case Input::HlsAac:
    case Input::HlsMp3: {
      auto store = NewStore();
      const auto segments = HlsTone(input == Input::HlsAac ? ToneCodec::Aac : ToneCodec::Mp3,
                                    secondsEach * static_cast<double>(titles.size()), work);
      const size_t perTitle = std::max<size_t>(1, segments.size() / titles.size());
      for (size_t i = 0; i < segments.size(); ++i) {
        const std::string& title = titles[std::min(i / perTitle, titles.size() - 1)];
        AppendSegment(*store, segments[i].bytes, Extinf(segments[i].durationUs, title));
      }
      return store;
    }
  }
  return nullptr;
}

struct FormatCase {
  Input input;
  const char* extension;
  const char* format;  // as ffprobe names it
  bool id3;            // tagged with ID3v2 (else the Ogg stream's own comments)
};

void PrintTo(const FormatCase& c, std::ostream* out) {
  *out << c.extension;
}

const FormatCase kFormats[] = {
    {Input::Mp3, ".mp3", "mp3", true},    {Input::Adts, ".aac", "aac", true},   {Input::Vorbis, ".ogg", "ogg", false},
    {Input::Opus, ".opus", "ogg", false}, {Input::HlsAac, ".aac", "aac", true}, {Input::HlsMp3, ".mp3", "mp3", true},
};

class RecordFormats : public ::testing::TestWithParam<FormatCase> {};

// Saving all that is kept gives one file of the stream's own container that plays
// whole, as long as what was kept, with its title and station.
TEST_P(RecordFormats, SavedFileProbesWholeWithItsTags) {
  const FormatCase& c = GetParam();
  test_support::TempDir work, folder;
  auto store = StoreOf(c.input, {"Ada Lovelace - Engine Song"}, 4, work.Path().string());
  RecordRun run(store, folder.Path().string(), kAllKept, BASS_RECORD_SAVE);
  ASSERT_EQ(run.Error(), BASS_OK);
  ASSERT_TRUE(run.WaitEnd());
  EXPECT_EQ(run.Syncs(), (std::vector<DWORD>{BASS_SYNC_RECORD_FILE, BASS_SYNC_RECORD_END}));

  const auto files = FilesIn(folder.Path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), c.extension);
  EXPECT_EQ(files[0].filename().string().rfind(std::string(kStation) + " 20", 0), 0u) << files[0];
  Probed probed = Probe(files[0].string());
  EXPECT_EQ(probed.errors, "");
  EXPECT_EQ(probed.format, c.format);
  EXPECT_NEAR(probed.seconds, 4.0, 0.15);
  EXPECT_EQ(probed.tags["title"], "Engine Song");
  EXPECT_EQ(probed.tags["artist"], "Ada Lovelace");
  if (c.id3) {
    EXPECT_EQ(probed.tags["trsn"], kStation);
  }

  const quillaudio::RecordingStatus status = run->status();
  EXPECT_FALSE(status.active);
  EXPECT_EQ(status.error, BASS_OK);
  EXPECT_EQ(status.files, 1u);
  EXPECT_EQ(status.file, files[0].string());
  EXPECT_EQ(status.bytes, fs::file_size(files[0]));
  // As long as what ffmpeg decodes of it, give or take a frame or a codec's delay.
  EXPECT_NEAR(static_cast<double>(status.ms), probed.seconds * 1000.0, 60.0);
}

std::string CaseName(const ::testing::TestParamInfo<FormatCase>& info) {
  static const char* const kNames[] = {"Mp3", "Adts", "Vorbis", "Opus", "HlsAac", "HlsMp3"};
  return kNames[static_cast<int>(info.param.input)];
}

INSTANTIATE_TEST_SUITE_P(Containers, RecordFormats, ::testing::ValuesIn(kFormats), CaseName);

class RecordSplit : public ::testing::TestWithParam<FormatCase> {};

// Split by title: a file for each title (an ICY block, an Ogg chain link, an HLS
// segment's title), named and tagged with it, each as long as its title lasted.
TEST_P(RecordSplit, AFileForEachTitle) {
  const FormatCase& c = GetParam();
  test_support::TempDir work, folder;
  const std::vector<std::string> titles = {"Alpha - One", "Beta - Two", "Gamma - Three"};
  auto store = StoreOf(c.input, titles, 2, work.Path().string());
  RecordRun run(store, folder.Path().string(), kAllKept, BASS_RECORD_SAVE | BASS_RECORD_SPLIT);
  ASSERT_EQ(run.Error(), BASS_OK);
  ASSERT_TRUE(run.WaitEnd());

  const auto files = FilesIn(folder.Path());
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(run->status().files, 3u);
  // Names sort by time, and all three began within the same few seconds.
  std::vector<std::string> named;
  for (const auto& file : files) {
    const std::string name = file.filename().string();
    named.push_back(name.substr(name.find(" - ") + 3));
  }
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named,
            (std::vector<std::string>{std::string("Alpha - One") + c.extension, std::string("Beta - Two") + c.extension,
                                      std::string("Gamma - Three") + c.extension}));
  for (const auto& file : files) {
    Probed probed = Probe(file.string());
    EXPECT_EQ(probed.errors, "") << file;
    EXPECT_NEAR(probed.seconds, 2.0, 0.15) << file;
    const std::string name = file.filename().string();
    EXPECT_NE(name.find(probed.tags["artist"] + " - " + probed.tags["title"]), std::string::npos) << file;
  }
}

const FormatCase kSplitFormats[] = {kFormats[0], kFormats[2], kFormats[4]};
INSTANTIATE_TEST_SUITE_P(Titles, RecordSplit, ::testing::ValuesIn(kSplitFormats), CaseName);

// From the title's start: what is heard now began with the third title, and the file
// holds that title from its first frame to the live point.
TEST(RecordSave, FromTheStartOfTheTitleHeard) {
  test_support::TempDir work, folder;
  auto store = StoreOf(Input::Mp3, {"A - One", "B - Two", "C - Three"}, 2, work.Path().string());
  RecordRun run(store, folder.Path().string(), 0, BASS_RECORD_SAVE | BASS_RECORD_FROM_TITLE);
  ASSERT_EQ(run.Error(), BASS_OK);
  ASSERT_TRUE(run.WaitEnd());
  const auto files = FilesIn(folder.Path());
  ASSERT_EQ(files.size(), 1u);
  Probed probed = Probe(files[0].string());
  EXPECT_EQ(probed.tags["title"], "Three");
  EXPECT_NEAR(probed.seconds, 2.0, 0.1);
}

// Behind live: the file begins at the frame or page that far back, an Ogg file with
// its link's header pages first, and holds what was kept from there.
TEST(RecordSave, FromAPointBehindLive) {
  for (const Input input : {Input::Mp3, Input::Vorbis, Input::HlsAac}) {
    test_support::TempDir work, folder;
    auto store = StoreOf(input, {"Ada Lovelace - Engine Song"}, 4, work.Path().string());
    RecordRun run(store, folder.Path().string(), 1500, BASS_RECORD_SAVE);
    ASSERT_EQ(run.Error(), BASS_OK);
    ASSERT_TRUE(run.WaitEnd());
    const auto files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 1u);
    Probed probed = Probe(files[0].string());
    EXPECT_EQ(probed.errors, "") << files[0];
    EXPECT_EQ(probed.tags["title"], "Engine Song") << files[0];
    // At most a frame, a page or a segment more than asked for (ffmpeg writes pages
    // of a second, as many stations do).
    EXPECT_GE(probed.seconds, 1.45) << files[0];
    EXPECT_LE(probed.seconds, input == Input::Mp3 ? 1.55 : 2.6) << files[0];
  }
}

// Live: the recording follows the bytes as they come, splits at the titles between
// them and ends with the stream's bytes; a name already taken gets " (2)".
TEST(RecordLive, FollowsTheBytesAndEndsWithThem) {
  test_support::TempDir work, folder;
  const std::string bytes = EncodeTone(ToneCodec::Mp3, 3, 440, work.Path().string());
  auto store = NewStore();
  Mark(*store, MarkerKind::Meta, IcyBlock("Same - Name"));
  Append(*store, BytesOf(bytes).subspan(0, 4096));
  RecordRun run(store, folder.Path().string(), 0, BASS_RECORD_SPLIT);
  ASSERT_EQ(run.Error(), BASS_OK);
  for (size_t at = 4096; at < bytes.size(); at += 4096) {
    if (at == 4096 * 4) Mark(*store, MarkerKind::Meta, IcyBlock("Same - Name"));
    if (at == 4096 * 8) Mark(*store, MarkerKind::Meta, IcyBlock("Other - Song"));
    Append(*store, BytesOf(bytes).subspan(at, std::min<size_t>(4096, bytes.size() - at)));
    std::this_thread::sleep_for(5ms);
  }
  store->close();
  ASSERT_TRUE(run.WaitEnd());
  const auto files = FilesIn(folder.Path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(run.Syncs(), (std::vector<DWORD>{BASS_SYNC_RECORD_FILE, BASS_SYNC_RECORD_FILE, BASS_SYNC_RECORD_END}));
  double total = 0;
  for (const auto& file : files) {
    Probed probed = Probe(file.string());
    EXPECT_EQ(probed.errors, "");
    total += probed.seconds;
  }
  // From the frame before the first 4 KiB ended up to the end.
  EXPECT_NEAR(total, 3.0 - 4096.0 / 16000.0, 0.1);
}

// Stop: what had come is written, the file ends on a whole frame, and nothing after.
TEST(RecordLive, StopWritesWhatHadComeAndEnds) {
  test_support::TempDir work, folder;
  const std::string bytes = EncodeTone(ToneCodec::Aac, 3, 440, work.Path().string());
  auto store = NewStore();
  Append(*store, BytesOf(bytes).subspan(0, bytes.size() / 2 + 3));
  RecordRun run(store, folder.Path().string(), kAllKept, 0);
  ASSERT_EQ(run.Error(), BASS_OK);
  run->stop();
  ASSERT_TRUE(run.WaitEnd());
  Append(*store, BytesOf(bytes).subspan(bytes.size() / 2 + 3));
  const auto files = FilesIn(folder.Path());
  ASSERT_EQ(files.size(), 1u);
  Probed probed = Probe(files[0].string());
  EXPECT_EQ(probed.errors, "");
  EXPECT_NEAR(probed.seconds, 1.5, 0.1);
  EXPECT_EQ(run->status().error, BASS_OK);
}

// Bytes after the ID3 tag are whole frames (or pages), to the last byte.
bool WholeUnitsToTheEnd(const std::string& file, bool ogg) {
  std::span<const uint8_t> bytes = BytesOf(file);
  if (!ogg) {
    if (bytes.size() < 10 || file.compare(0, 3, "ID3") != 0) return false;
    const size_t tag = 10 + (size_t{bytes[6]} << 21 | size_t{bytes[7]} << 14 | size_t{bytes[8]} << 7 | bytes[9]);
    bytes = bytes.subspan(tag);
    size_t at = 0;
    while (at < bytes.size()) {
      const auto header = quillaudio::read_frame_header(bytes.subspan(at));
      if (!header) return false;
      at += header->length;
    }
    return at == bytes.size();
  }
  quillaudio::OggPageSplitter pages;
  pages.feed(bytes);
  size_t at = 0;
  while (auto page = pages.next()) {
    if (page->position != at) return false;
    at += page->bytes.size();
  }
  return at == bytes.size();
}

// A disk that fills: the recording ends with WRITE and keeps what it wrote, in whole
// frames or pages, so the file plays to its end.
TEST(RecordFailures, AFullDiskEndsTheRecordingAndKeepsWholeUnits) {
  // A tone of Vorbis takes far less room than one of MP3 at 128 kbit/s.
  for (const auto& [input, room] : {std::pair{Input::Mp3, "size=160k"}, std::pair{Input::Vorbis, "size=24k"}}) {
    SmallDisk disk(room);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    test_support::TempDir work;
    const bool ogg = input == Input::Vorbis;
    auto store = StoreOf(input, {"Big - Tune"}, 20, work.Path().string());
    RecordRun run(store, disk.Path(), kAllKept, BASS_RECORD_SAVE);
    ASSERT_EQ(run.Error(), BASS_OK);
    ASSERT_TRUE(run.WaitEnd());
    EXPECT_EQ(run->status().error, BASS_ERROR_WRITE) << room;
    EXPECT_FALSE(run->status().active);
    const auto files = FilesIn(disk.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(WholeUnitsToTheEnd(ReadAll(files[0]), ogg));
    EXPECT_EQ(run->status().bytes, fs::file_size(files[0]));
    Probed probed = Probe(files[0].string());
    EXPECT_EQ(probed.errors, "");
    EXPECT_GT(probed.seconds, 5.0);
  }
}

// A new file that cannot be made (no inode left for the second title's file) ends the
// recording with CREATE; the first file stays whole.
TEST(RecordFailures, ANewFileThatCannotBeMadeEndsWithCreate) {
  SmallDisk disk("size=4m,nr_inodes=2");
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
  test_support::TempDir work;
  auto store = StoreOf(Input::Mp3, {"A - One", "B - Two"}, 1, work.Path().string());
  RecordRun run(store, disk.Path(), kAllKept, BASS_RECORD_SAVE | BASS_RECORD_SPLIT);
  ASSERT_EQ(run.Error(), BASS_OK);
  ASSERT_TRUE(run.WaitEnd());
  EXPECT_EQ(run->status().error, BASS_ERROR_CREATE);
  const auto files = FilesIn(disk.Path());
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NEAR(Probe(files[0].string()).seconds, 1.0, 0.1);
}

// A folder that cannot be made or written: no recording starts.
TEST(RecordFailures, AnUnwritableFolderIsRefusedWithCreate) {
  test_support::TempDir work;
  auto store = StoreOf(Input::Mp3, {"A - One"}, 1, work.Path().string());
  std::ofstream(work.File("plain")) << "a file, no folder";
  RecordRun underFile(store, work.File("plain") + "/recordings", 0, 0);
  EXPECT_EQ(underFile.Error(), BASS_ERROR_CREATE);
  SmallDisk readOnly("size=1m", true);
  if (!readOnly.Mounted()) GTEST_SKIP() << readOnly.Why();
  RecordRun onReadOnly(store, readOnly.Path() + "/recordings", 0, 0);
  EXPECT_EQ(onReadOnly.Error(), BASS_ERROR_CREATE);
  RecordRun inReadOnly(store, readOnly.Path(), 0, 0);
  EXPECT_EQ(inReadOnly.Error(), BASS_ERROR_CREATE);
}

// A recording is refused where it cannot start, with the error the header names.
TEST(RecordFailures, RefusedWhereNothingCanBeRecorded) {
  test_support::TempDir folder;
  auto empty = NewStore();
  EXPECT_EQ(RecordRun(empty, folder.Path().string(), 0, 0).Error(), BASS_ERROR_NOTAVAIL);
  // Bytes in which no frame or page is found (bare FLAC is such) cannot be cut whole.
  auto mp3 = NewStore();
  const std::string unframed(100000, 'x');
  Append(*mp3, BytesOf(unframed));
  EXPECT_EQ(RecordRun(mp3, folder.Path().string(), 0, 0).Error(), BASS_ERROR_NOTAVAIL);
  EXPECT_EQ(RecordRun(mp3, "", 0, 0).Error(), BASS_ERROR_ILLPARAM);
  // Saving from the live point would save nothing.
  EXPECT_EQ(RecordRun(mp3, folder.Path().string(), 0, BASS_RECORD_SAVE).Error(), BASS_ERROR_ILLPARAM);
  EXPECT_EQ(RecordRun(mp3, folder.Path().string(), 0, 0x100).Error(), BASS_ERROR_ILLPARAM);
  BASS_RECORDINFO info;
  EXPECT_FALSE(BASS_RecordGetInfo(0, &info));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  EXPECT_FALSE(BASS_RecordStop(0x40010000));
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
  EXPECT_EQ(BASS_ChannelRecord(0x10001, folder.Path().c_str(), "x", 0, 0), 0u);
  EXPECT_EQ(BASS_ErrorGetCode(), BASS_ERROR_HANDLE);
}

// SIGKILL in the middle of a recording leaves a file that plays up to where it was
// cut: no index or header waits to be written at the end.
TEST(RecordFailures, AKilledRecordingLeavesAPlayableFile) {
  test_support::TempDir work, folder;
  test_support::Subprocess probe(
      {QUILLON_BINARY_DIR "/tests/audio_record_kill_probe", work.Path().string(), folder.Path().string()},
      work.File("probe.log"));
  // Two seconds of audio written (16,000 bytes a second).
  const auto limit = std::chrono::steady_clock::now() + 20s;
  auto written = [&] {
    const auto files = FilesIn(folder.Path());
    return files.empty() ? uintmax_t{0} : fs::file_size(files[0]);
  };
  while (written() < 32000 && probe.Running() && std::chrono::steady_clock::now() < limit)
    std::this_thread::sleep_for(20ms);
  ASSERT_GE(written(), 32000u) << probe.LogText();
  ASSERT_EQ(::kill(probe.Pid(), SIGKILL), 0);
  ASSERT_TRUE(probe.WaitExit(5000));
  const auto files = FilesIn(folder.Path());
  ASSERT_EQ(files.size(), 1u);
  Probed probed = Probe(files[0].string());
  EXPECT_EQ(probed.errors, "");
  EXPECT_EQ(probed.tags["title"], "Killed");
  EXPECT_GT(probed.seconds, 1.9);
}

// Outside text never changes where a file goes: no separators, no "..", no control
// characters, whole UTF-8 characters within 255 bytes.
TEST(RecordNames, OutsideTextStaysAFileName) {
  std::tm when{};
  when.tm_year = 2027 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 2;
  when.tm_hour = 7;
  when.tm_min = 5;
  when.tm_sec = 9;
  struct Case {
    std::string name, title;
    int copy;
    std::string expected;
  };
  const std::string stamp = " 2027-01-02 07.05.09";
  const Case cases[] = {
      {"Radio One", "", 1, "Radio One" + stamp + ".mp3"},
      {"Radio One", "AC/DC - Back\\In Black", 1, "Radio One" + stamp + " - AC-DC - Back-In Black.mp3"},
      {"../../etc", "..", 1, "-.-etc" + stamp + ".mp3"},
      {"Jazz\x01\x1b[31m\tFM", "Wait...  for it\n", 2, "Jazz[31m FM" + stamp + " - Wait. for it (2).mp3"},
      {"Caf\xe9 Radio", "", 1, "Café Radio" + stamp + ".mp3"},
      {"", "", 1, "Recording" + stamp + ".mp3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(quillaudio::recording_file_name({c.name, c.title, when, ".mp3"}, c.copy), c.expected) << c.name;

  // Long names: cut at whole characters, and the whole name within 255 bytes.
  std::string longName, longTitle;
  for (int i = 0; i < 200; ++i) longName += "é";
  for (int i = 0; i < 200; ++i) longTitle += "ü";
  const std::string cut = quillaudio::recording_file_name({longName, longTitle, when, ".opus"}, 9999);
  EXPECT_LE(cut.size(), 255u);
  EXPECT_GT(cut.size(), 240u);
  EXPECT_NE(cut.find(stamp + " - ü"), std::string::npos);
  EXPECT_EQ(cut.substr(cut.size() - 14), "ü (9999).opus");
  EXPECT_EQ(quillaudio::cut_utf8("aé", 2), "a");
}

// A file is always made anew: a name taken (by a file or a link) is passed over, and
// neither is touched.
TEST(RecordNames, ANewFileNeverReplacesOrFollows) {
  test_support::TempDir folder, elsewhere;
  std::ofstream(folder.File("take")) << "kept";
  ASSERT_EQ(::symlink(elsewhere.File("target").c_str(), folder.File("take (2)").c_str()), 0);
  const quillaudio::UniqueFd dir = quillaudio::open_record_folder(folder.Path().string());
  ASSERT_TRUE(dir);
  const quillaudio::NewFile made = quillaudio::create_new_file(
      dir.get(), [](int copy) { return copy == 1 ? std::string("take") : "take (" + std::to_string(copy) + ")"; });
  EXPECT_EQ(made.name, "take (3)");
  EXPECT_EQ(ReadAll(folder.Path() / "take"), "kept");
  EXPECT_FALSE(fs::exists(elsewhere.File("target")));
}

}  // namespace
}  // namespace record_test
