/*
 * Gives the format tests a shared server, a way to open streams, and measurements of what was
 * heard. Sync callbacks store each event with the recording's frame count at that moment, and the
 * tests later use that count as the position at which to measure pitch or level in the recorded
 * sound. The server is reached through a global pointer that is valid only while the environment
 * is set up.
 */
#include "tests/audio_formats/formats_fixtures.h"

#include <cstring>

#include "tests/support/pcm_analysis.h"
#include "tests/support/wait_until.h"

namespace formats_test {

bool LoadPlugins() {
  bool all = true;
  // The &= does not short-circuit, so a failed plug-in does not keep the later ones from being
  // tried.
  for (const char16_t* name : {u"bass_opus.dll", u"bass_aac.dll", u"bassflac.dll", u"basshls.dll"})
    all &= BASS_PluginLoad(name, BASS_UNICODE) != 0;
  return all;
}

namespace {
// Set by the environment's SetUp, read by the tests of the main thread.
test_support::IcecastServer* g_icecast = nullptr;
}  // namespace

void IcecastEnvironment::SetUp() {
  server_ = std::make_unique<test_support::IcecastServer>();
  g_icecast = server_.get();
  ASSERT_TRUE(LoadPlugins());
}

void IcecastEnvironment::TearDown() {
  // Cleared before the server is destroyed, so the pointer never dangles.
  g_icecast = nullptr;
  server_.reset();
}

test_support::IcecastServer& IcecastEnvironment::Server() {
  return *g_icecast;
}

// GoogleTest takes ownership of the environment and deletes it.
int RunWithIcecast(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new IcecastEnvironment);
  return RUN_ALL_TESTS();
}

HSTREAM OpenLikePlayer(const std::string& url) {
  // Widens byte by byte, which is correct UTF-16 only for ASCII addresses.
  const std::u16string wide(url.begin(), url.end());
  return BASS_StreamCreateURL(wide.c_str(), 0, kPlayerFlags, nullptr, nullptr);
}

void TagSyncLog::Set(HSTREAM stream, DWORD type) {
  // Held across the registration, so a callback that fires at once waits in Proc until its handle
  // is in types_.
  std::lock_guard lock(mutex_);
  types_.emplace_back(BASS_ChannelSetSync(stream, type, 0, &TagSyncLog::Proc, this), type);
}

void TagSyncLog::Proc(HSYNC handle, DWORD channel, DWORD data, void* user) {
  auto* log = static_cast<TagSyncLog*>(user);
  TagSync record;
  record.data = data;
  // Taken before any locking or tag copying, so that the position stays close to the moment of the
  // sync.
  record.framesHeard = log->output_.FramesWritten();
  {
    std::lock_guard lock(log->mutex_);
    for (const auto& [h, type] : log->types_)
      if (h == handle) record.type = type;
  }
  if (record.type == BASS_SYNC_OGG_CHANGE) {
    const char* tag = BASS_ChannelGetTags(channel, BASS_TAG_OGG);
    for (const char* p = tag; p && *p; p += std::strlen(p) + 1) record.tag.append(p, std::strlen(p) + 1);
    // The extra zero closes the block: "a=1", 0, "b=2", 0, 0.
    if (tag) record.tag.push_back('\0');
  } else if (record.type == BASS_SYNC_HLS_SEGMENT) {
    const char* tag = BASS_ChannelGetTags(channel, BASS_TAG_HLS_EXTINF);
    record.tag = tag ? tag : "";
  }
  std::lock_guard lock(log->mutex_);
  log->records_.push_back(std::move(record));
  log->changed_.notify_all();
}

bool TagSyncLog::WaitCount(DWORD type, size_t count, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [&] {
    // Counts from the start of the log, so syncs that arrived before this call count too.
    size_t n = 0;
    for (const TagSync& r : records_) n += r.type == type;
    return n >= count;
  });
}

std::vector<TagSync> TagSyncLog::Of(DWORD type) const {
  std::lock_guard lock(mutex_);
  std::vector<TagSync> out;
  for (const TagSync& r : records_)
    if (r.type == type) out.push_back(r);
  return out;
}

std::vector<std::string> TagLines(const std::string& block) {
  std::vector<std::string> out;
  for (size_t at = 0; at < block.size() && block[at] != '\0';) {
    const size_t end = block.find('\0', at);
    out.push_back(block.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return out;
}

std::vector<float> Recorded(const audio_test::RecordedOutput& output) {
  return test_support::ReadDiskAudioFile(output.Path()).Mono();
}

namespace {
std::span<const float> Part(const std::vector<float>& mono, size_t at, double fromSeconds, double seconds) {
  // A negative fromSeconds looks back before at; frame 22050 with -0.8 s gives -13230, which is
  // clamped to 0.
  const long begin = std::max(0L, static_cast<long>(at) + static_cast<long>(fromSeconds * 44100));
  return test_support::Window(mono, static_cast<size_t>(begin), static_cast<size_t>(seconds * 44100));
}
}  // namespace

double ToneAt(const std::vector<float>& mono, size_t at, double fromSeconds, double seconds) {
  return test_support::DominantFrequency(Part(mono, at, fromSeconds, seconds));
}

double LevelDbAt(const std::vector<float>& mono, size_t at, double fromSeconds, double seconds) {
  return test_support::LevelDb(Part(mono, at, fromSeconds, seconds));
}

bool PlayFor(const audio_test::RecordedOutput& output, double seconds) {
  const size_t until = output.FramesWritten() + static_cast<size_t>(seconds * 44100);
  // The limit is the playing time plus 15 s: 0.2 s waits for 8820 frames, for at most 15200 ms.
  return test_support::WaitUntil([&] { return output.FramesWritten() >= until; },
                                 std::chrono::milliseconds(static_cast<int>(seconds * 1000) + 15000));
}

}  // namespace formats_test
