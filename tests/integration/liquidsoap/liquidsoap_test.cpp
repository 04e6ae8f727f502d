// liquidsoap, as a station runs it: a playlist of a generated tone encoded to Ogg Vorbis
// and Ogg Opus, served by its own harbor (no burst, the header pages of the link on air,
// then its pages from wherever the encoder is) and sent as a source to icecast2 (which
// adds its burst). Each is opened through the audio library as the player opens a
// station: it plays within a few seconds, shows the track's title, and does not run dry.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/include/quillaudio.h"
#include "tests/audio/audio_fixtures.h"
#include "tests/audio_formats/formats_fixtures.h"
#include "tests/support/icecast_server.h"
#include "tests/support/local_http.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_until.h"

using namespace audio_test;
using namespace test_support;
using namespace std::chrono_literals;

namespace {

// Longer than every case together: no change of track while they run.
constexpr int kTrackSeconds = 150;
// How long each station is heard after it first plays.
constexpr auto kSteadyFor = 15s;

// liquidsoap's harbor and icecast2 fed by liquidsoap, for the whole test program.
class Liquidsoap : public ::testing::Environment {
 public:
  void SetUp() override;
  void TearDown() override;
  static std::string harborUrl(const std::string& mount) { return "http://127.0.0.1:" + std::to_string(port_) + mount; }
  static std::string icecastUrl(const std::string& mount) { return icecast_->Url(mount); }

 private:
  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<Subprocess> process_;
  // Set by SetUp and cleared by TearDown on the main thread; read by the tests there.
  static inline std::unique_ptr<IcecastServer> icecast_;
  static inline int port_ = 0;
};

void Liquidsoap::SetUp() {
  ASSERT_TRUE(RunToCompletion({"liquidsoap", "--version"}, "/dev/null"))
      << "liquidsoap is not installed (scripts/setup installs it)";
  dir_ = std::make_unique<TempDir>("quillon-liquidsoap-");
  icecast_ = std::make_unique<IcecastServer>();
  const std::string track = dir_->File("tone.flac");
  ASSERT_TRUE(RunToCompletion({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                               "sine=frequency=440:sample_rate=44100:duration=" + std::to_string(kTrackSeconds), "-af",
                               "volume=0.5", "-ac", "2", "-metadata", "title=Liquid tone", track},
                              dir_->File("ffmpeg.log")));
  std::ofstream(dir_->File("list.m3u")) << track << "\n";
  port_ = FreeLocalPort();
  const std::string icecast = "host=\"127.0.0.1\", port=" + std::to_string(icecast_->Port()) + ", password=\"" +
                              icecast_->SourcePassword() + "\"";
  const std::string harbor = "port=" + std::to_string(port_);
  std::ofstream(dir_->File("station.liq"))
      << "settings.log.stdout.set(true)\n"
      << "settings.log.file.set(false)\n"
      // Tests and CI run as root; liquidsoap refuses that unless told.
      << "settings.init.allow_root.set(true)\n"
      << "s = mksafe(playlist(mode=\"normal\", \"" << dir_->File("list.m3u") << "\"))\n"
      << "output.harbor(%vorbis, " << harbor << ", mount=\"tone.ogg\", s)\n"
      << "output.harbor(%opus, " << harbor << ", mount=\"tone.opus\", s)\n"
      << "output.icecast(%vorbis, " << icecast << ", mount=\"tone.ogg\", s)\n"
      << "output.icecast(%opus, " << icecast << ", mount=\"tone.opus\", s)\n";
  process_ = std::make_unique<Subprocess>(std::vector<std::string>{"liquidsoap", dir_->File("station.liq")},
                                          dir_->File("liquidsoap.log"));
  ASSERT_TRUE(icecast_->WaitForMount("/tone.ogg", 30s)) << process_->LogText();
  ASSERT_TRUE(icecast_->WaitForMount("/tone.opus", 10s)) << process_->LogText();
  // The harbor takes listeners as soon as it listens, before its encoders have made a
  // page: the cases wait until it serves the start of an Ogg stream.
  for (const char* mount : {"/tone.ogg", "/tone.opus"}) {
    ASSERT_TRUE(test_support::WaitUntil(
        [&] { return test_support::HttpGet(port_, mount, {}, 4, 5s).body.starts_with("OggS"); }, 30s, 200ms))
        << mount << "\n"
        << process_->LogText();
  }
  ASSERT_TRUE(BASS_Init(0, 44100, 0, 0, nullptr));
  ASSERT_TRUE(formats_test::LoadPlugins());
}

void Liquidsoap::TearDown() {
  BASS_Free();
  process_.reset();
  icecast_.reset();
  port_ = 0;
  dir_.reset();
}

struct Case {
  std::string name;
  std::string (*url)(const std::string&);
  std::string mount;
};

const Case kCases[] = {{"HarborVorbis", &Liquidsoap::harborUrl, "/tone.ogg"},
                       {"HarborOpus", &Liquidsoap::harborUrl, "/tone.opus"},
                       {"IcecastVorbis", &Liquidsoap::icecastUrl, "/tone.ogg"},
                       {"IcecastOpus", &Liquidsoap::icecastUrl, "/tone.opus"}};

struct Listener {
  HSTREAM stream = 0;
  SyncLog syncs;
};

// The four outputs are listened to at once: each must stay steady for the same span,
// and none waits for the others' spans.
TEST(LiquidsoapStation, EveryOutputPlaysWithItsTitleAndNeverRunsDry) {
  std::vector<std::unique_ptr<Listener>> listeners;
  for (const Case& station : kCases) {
    SCOPED_TRACE(station.name);
    auto& listener = *listeners.emplace_back(std::make_unique<Listener>());
    listener.stream = BASS_StreamCreateURL(station.url(station.mount).c_str(), 0, BASS_STREAM_STATUS, nullptr, nullptr);
    ASSERT_NE(listener.stream, 0u) << BASS_ErrorGetCode();
    listener.syncs.SetAll(listener.stream);
    ASSERT_TRUE(BASS_ChannelPlay(listener.stream, FALSE));
  }
  // The harbor's first pages come once its encoder has filled one: Vorbis at its
  // default quality a second and a half or so after the answer.
  for (std::size_t n = 0; n < listeners.size(); ++n) {
    SCOPED_TRACE(kCases[n].name);
    ASSERT_TRUE(WaitPlaying(listeners[n]->stream, 10s));
  }
  std::this_thread::sleep_for(kSteadyFor);
  for (std::size_t n = 0; n < listeners.size(); ++n) {
    SCOPED_TRACE(kCases[n].name);
    const HSTREAM stream = listeners[n]->stream;
    EXPECT_EQ(BASS_ChannelIsActive(stream), static_cast<DWORD>(BASS_ACTIVE_PLAYING));
    int stalls = 0;
    for (const SyncRecord& record : listeners[n]->syncs.Records()) stalls += record.type == BASS_SYNC_STALL;
    EXPECT_EQ(stalls, 0) << "ran dry after it started";
    const char* tags = BASS_ChannelGetTags(stream, BASS_TAG_OGG);
    ASSERT_NE(tags, nullptr);
    bool titled = false;
    for (const char* tag = tags; *tag; tag += std::strlen(tag) + 1) titled |= std::string(tag) == "title=Liquid tone";
    EXPECT_TRUE(titled);
  }
  for (const auto& listener : listeners) BASS_StreamFree(listener->stream);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new Liquidsoap);
  return RUN_ALL_TESTS();
}
