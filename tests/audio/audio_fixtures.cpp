/*
 * Gives audio tests a local station to play from, a file that receives the device's output, and a
 * record of the syncs that fired. A station encodes a tone with ffmpeg, hands it to a Python
 * server in a child process and learns the port through a file. The two shared stations are
 * reached through file-level pointers, set in SetUp and cleared in TearDown. Sync callbacks and
 * waiting tests meet in one mutex-guarded list, and each new record wakes the waiters.
 */
#include "tests/audio/audio_fixtures.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "tests/support/local_http.h"
#include "tests/support/wait_until.h"

namespace audio_test {

void WriteToneMp3(const std::string& path, double frequencyHz, double seconds) {
  // With -y and -nostdin ffmpeg overwrites an existing file and does not wait for an answer from
  // the terminal.
  const std::vector<std::string> argv = {
      "ffmpeg",
      "-nostdin",
      "-y",
      "-loglevel",
      "error",
      "-f",
      "lavfi",
      "-i",
      "sine=frequency=" + std::to_string(frequencyHz) + ":sample_rate=44100:duration=" + std::to_string(seconds),
      "-ac",
      "2",
      "-ar",
      "44100",
      "-c:a",
      "libmp3lame",
      "-b:a",
      "128k",
      "-id3v2_version",
      "0",
      "-write_xing",
      "0",
      "-f",
      "mp3",
      path};
  if (!test_support::RunToCompletion(argv, path + ".log"))
    throw std::runtime_error("ffmpeg could not write " + path + ": " + test_support::ReadLogFile(path + ".log"));
}

FaultStation::FaultStation(bool tls) : dir_("quillon-fault-"), tls_(tls) {
  const std::string mp3 = dir_.File("tone.mp3");
  WriteToneMp3(mp3, 440, 3);
  const std::string portFile = dir_.File("port");
  std::vector<std::string> argv = {"python3", std::string(QUILLON_SOURCE_DIR) + "/tests/support/fault_station.py",
                                   portFile, mp3};
  // The script gets two further arguments for TLS; -nodes leaves the key unencrypted, so no
  // passphrase is asked for.
  if (tls) {
    const std::string cert = dir_.File("cert.pem"), key = dir_.File("key.pem");
    if (!test_support::RunToCompletion({"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                                        "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert},
                                       dir_.File("openssl.log")))
      throw std::runtime_error("openssl: " + test_support::ReadLogFile(dir_.File("openssl.log")));
    argv.push_back(cert);
    argv.push_back(key);
  }
  process_ = std::make_unique<test_support::Subprocess>(argv, dir_.File("server.log"));
  // The port file's appearance is the sign that the server is up.
  const bool up = test_support::WaitUntil([&] { return std::filesystem::exists(portFile); }, 10s);
  if (!up) throw std::runtime_error("fault_station.py did not start: " + process_->LogText());
  std::ifstream(portFile) >> port_;
}

std::string FaultStation::Url(const std::string& path) const {
  return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void FaultStation::AddFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(dir_.File(name), std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + dir_.File(name));
}

// The path /files/a is asked for as /requests/files/a. An empty answer gives -1, distinct from a
// count of 0.
int FaultStation::Requests(const std::string& path) const {
  if (tls_) throw std::logic_error("requests are counted on the plain station only");
  const std::string body = test_support::HttpGet(port_, "/requests" + path).body;
  return body.empty() ? -1 : std::stoi(body);
}

namespace {
// Set and cleared by the environment on the test program's main thread, before and
// after every test; read by the tests.
FaultStation* g_plain = nullptr;
FaultStation* g_tls = nullptr;
}  // namespace

void FaultStations::SetUp() {
  plain_ = std::make_unique<FaultStation>(false);
  tls_ = std::make_unique<FaultStation>(true);
  // Set after both constructors have succeeded, so an exception from either leaves both pointers
  // null.
  g_plain = plain_.get();
  g_tls = tls_.get();
}

void FaultStations::TearDown() {
  g_plain = g_tls = nullptr;
  plain_.reset();
  tls_.reset();
}

const FaultStation& FaultStations::Plain() {
  return *g_plain;
}
const FaultStation& FaultStations::Tls() {
  return *g_tls;
}

RecordedOutput::RecordedOutput() : dir_("quillon-out-"), path_(dir_.File("out.raw")) {
  // SDL reads this variable when it opens the device, so it has to be set before BASS_Init.
  setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
  if (!BASS_Init(1, 44100, BASS_DEVICE_3D, 0, nullptr))
    throw std::runtime_error("device 1 did not open, error " + std::to_string(BASS_ErrorGetCode()));
}

RecordedOutput::~RecordedOutput() {
  // BASS_Free acts on the current device, so device 1 is selected first. The members, with the
  // output directory, are destroyed after this body.
  BASS_SetDevice(1);
  BASS_Free();
}

size_t RecordedOutput::FramesWritten() const {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path_, ec);
  // A frame is two 16-bit samples, so 176400 bytes are 44100 frames; an incomplete last frame is
  // not counted.
  return ec ? 0 : static_cast<size_t>(size / 4);
}

void SyncLog::Proc(HSYNC handle, DWORD channel, DWORD data, void* user) {
  auto* log = static_cast<SyncLog*>(user);
  // The time is taken before the lock, so waiting for the mutex does not shift it. The type stays
  // 0 if the handle is not found.
  SyncRecord record{0, channel, data, {}, std::chrono::steady_clock::now()};
  (void)handle;
  // The sync's type is not passed to the procedure; the handle tells them apart.
  std::lock_guard lock(log->mutex_);
  for (const auto& [h, type] : log->types_)
    if (h == handle) record.type = type;
  if (record.type == BASS_SYNC_META) {
    const char* meta = BASS_ChannelGetTags(channel, BASS_TAG_META);
    record.meta = meta ? meta : "";
  }
  log->records_.push_back(record);
  log->changed_.notify_all();
}

void SyncLog::SetAll(HSTREAM stream) {
  for (DWORD type : {BASS_SYNC_META, BASS_SYNC_OGG_CHANGE, BASS_SYNC_HLS_SEGMENT, BASS_SYNC_STALL, BASS_SYNC_END,
                     BASS_SYNC_RECONNECT}) {
    // Held until the handle is in types_: a sync that fires at once on the dispatcher thread waits
    // in Proc instead of missing its type.
    std::lock_guard lock(mutex_);
    const HSYNC handle = BASS_ChannelSetSync(stream, type, 0, &SyncLog::Proc, this);
    types_.emplace_back(handle, type);
  }
}

// Earlier records count too, so a second call for the same type can be satisfied by the same sync.
// A negative data matches any value.
bool SyncLog::WaitFor(DWORD type, std::chrono::milliseconds limit, int data) {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, limit, [&] {
    for (const SyncRecord& r : records_)
      if (r.type == type && (data < 0 || r.data == static_cast<DWORD>(data))) return true;
    return false;
  });
}

std::optional<SyncRecord> SyncLog::WaitForMeta(const std::string& text, std::chrono::milliseconds limit) {
  std::unique_lock lock(mutex_);
  std::optional<SyncRecord> found;
  changed_.wait_for(lock, limit, [&] {
    // The loop does not stop at a match, so with several the latest one is returned.
    for (const SyncRecord& r : records_)
      if (r.type == BASS_SYNC_META && r.meta.find(text) != std::string::npos) found = r;
    return found.has_value();
  });
  return found;
}

std::vector<SyncRecord> SyncLog::Records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

bool WaitPlaying(HSTREAM stream, std::chrono::milliseconds limit) {
  return test_support::WaitUntil([&] { return BASS_ChannelIsActive(stream) == BASS_ACTIVE_PLAYING; }, limit);
}

std::vector<float> MonoOf(const std::vector<int16_t>& frames) {
  std::vector<float> mono(frames.size() / 2);
  // The sum is formed in int and cannot overflow; 65536 both averages and scales, so 16384 and
  // 16384 give 0.5.
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = (frames[2 * i] + frames[2 * i + 1]) / 65536.0f;
  return mono;
}

}  // namespace audio_test
