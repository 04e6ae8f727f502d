/*
 * Runs ffmpeg as a live HLS encoder and copies its playlist, with titles added, to the one that
 * listeners read. The encoder writes ffmpeg.m3u8; a publishing thread polls that file, passes it
 * through AddTitlesToPlaylist and renames the result into place. The two threads share the
 * atomics: newest_ comes from the publisher, firstOfRun_ from Restart. The encoder has to end
 * before the publisher does, or its last playlist would go unpublished.
 */
#include "tests/support/hls_tone_writer.h"

#include <signal.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/wait_until.h"

namespace fs = std::filesystem;

namespace test_support {
namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// "" for the first run of the encoder, "r1", "r2"... for those after it.
std::string RunTag(int run) {
  std::ostringstream s;
  if (run > 0) s << 'r' << run;
  return s.str();
}

}  // namespace

// Numbers are counted, since an #EXTINF line carries none: after "#EXT-X-MEDIA-SEQUENCE:7" two
// such lines get title(7) and title(8), and newest ends as 8. Without that tag the count starts at
// 0.
std::string AddTitlesToPlaylist(const std::string& playlist, const std::function<std::string(long sequence)>& title,
                                long& newest) {
  std::istringstream in(playlist);
  std::string out, line;
  long sequence = 0;
  newest = -1;
  const std::string seqTag = "#EXT-X-MEDIA-SEQUENCE:";
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind(seqTag, 0) == 0) sequence = std::stol(line.substr(seqTag.size()));
    if (line.rfind("#EXTINF:", 0) == 0) {
      // Whatever follows the first comma is replaced, so a title already there does not stay
      // beside the new one.
      const size_t comma = line.find(',');
      line = (comma == std::string::npos ? line : line.substr(0, comma)) + "," + title(sequence);
      newest = sequence++;
    }
    out += line + "\n";
  }
  return out;
}

HlsToneWriter::HlsToneWriter(fs::path folder, HlsToneOptions options)
    : folder_(std::move(folder)), options_(std::move(options)) {
  if (!options_.title) options_.title = [](long n) { return "Segment " + std::to_string(n); };
  fs::create_directories(folder_);
  StartEncoder();
  publisher_ = std::thread([this] { Run(); });
  if (!WaitForSequence(0, std::chrono::seconds(15))) {
    // A constructor that throws gets no destructor call, and destroying a thread that is still
    // joinable ends the program, so the publisher is joined first.
    stop_ = true;
    publisher_.join();
    throw std::runtime_error("ffmpeg wrote no HLS segment: " + process_->LogText());
  }
}

void HlsToneWriter::StartEncoder() {
  const bool fmp4 = options_.segmentType == HlsSegmentType::Fmp4;
  // The segment number as an expression of ffmpeg's time t. With firstOfRun_ 5 and segments of 2
  // s, t = 4.6 gives 5 + floor(2.3) = 7, so the tone goes on from the last run although t starts
  // at 0 again.
  std::ostringstream step;
  step << '(' << firstOfRun_.load() << "+floor(t/" << options_.segmentSeconds << "))";
  const std::string source = options_.frequencyStepHz == 0
                                 ? "sine=frequency=" + Num(options_.frequencyHz) + ":sample_rate=44100"
                                 : "aevalsrc=0.125*sin(2*PI*t*(" + Num(options_.frequencyHz) + "+" +
                                       Num(options_.frequencyStepHz) + "*" + step.str() + ")):s=44100";
  // Each run names its files apart, as an encoder that puts its start in them does.
  const std::string tag = RunTag(run_);
  const std::string prefix = tag.empty() ? tag : tag + "-";
  // Both sources have a peak of 1/8, hence the factor 8: amplitude 0.5 gives volume 4, and 0.125 *
  // 4 = 0.5. -re holds ffmpeg to real time.
  std::vector<std::string> argv = {
      "ffmpeg",  "-nostdin", "-hide_banner", "-loglevel",
      "warning", "-re",      "-f",           "lavfi",
      "-i",      source,     "-af",          "volume=" + Num(options_.amplitude * 8) + ",pan=stereo|c0=c0|c1=c0",
      "-ac",     "2"};
  if (options_.codec == HlsAudioCodec::Aac)
    argv.insert(argv.end(), {"-c:a", "aac", "-b:a", "128k"});
  else
    argv.insert(argv.end(), {"-c:a", "libmp3lame", "-b:a", "128k"});
  argv.insert(argv.end(), {"-f", "hls", "-hls_time", std::to_string(options_.segmentSeconds), "-hls_list_size",
                           std::to_string(options_.listSize), "-hls_flags", "delete_segments", "-hls_segment_type",
                           fmp4 ? "fmp4" : "mpegts", "-hls_segment_filename",
                           (folder_ / (prefix + (fmp4 ? "seg%05d.m4s" : "seg%05d.ts"))).string()});
  if (fmp4) argv.insert(argv.end(), {"-hls_fmp4_init_filename", prefix + "init.mp4"});
  argv.push_back((folder_ / "ffmpeg.m3u8").string());
  process_ = std::make_unique<Subprocess>(argv, folder_.string() + ".ffmpeg." + prefix + "log");
}

long HlsToneWriter::Restart() {
  // Killed, so that it cannot close its playlist on the way out; then the publisher
  // is given time to publish what it wrote last.
  kill(-process_->Pid(), SIGKILL);
  process_->Stop(0);
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  ++run_;
  // newest_ counts from 0 within a run, so the run held newest_ + 1 segments: a first run that
  // ended at 5 makes this 6, and a second that ended at 3 makes it 6 + 3 + 1 = 10.
  firstOfRun_ = firstOfRun_ + newest_.load() + 1;
  StartEncoder();
  return firstOfRun_;
}

// The encoder ends first, then the flag is set; Run publishes once more after its loop, which
// picks up the closing playlist.
HlsToneWriter::~HlsToneWriter() {
  process_->Stop(3000);
  stop_ = true;
  publisher_.join();
}

void HlsToneWriter::Run() {
  while (!stop_) {
    Publish();
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  Publish();
}

void HlsToneWriter::Publish() {
  std::string raw = ReadFile(folder_ / "ffmpeg.m3u8");
  // Empty also covers a playlist that does not exist yet. Skipping an unchanged one keeps the dead
  // encoder's list from being titled anew once Restart has raised firstOfRun_.
  if (raw.empty() || raw == lastRaw_) return;
  lastRaw_ = raw;
  long newest = -1;
  const long first = firstOfRun_;
  const std::string titled = AddTitlesToPlaylist(
      raw, [&](long sequence) { return options_.title(first + sequence); }, newest);
  // Readers must never see a half-written playlist.
  const fs::path tmp = folder_ / (options_.playlistName + ".tmp");
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << titled;
  }
  fs::rename(tmp, folder_ / options_.playlistName);
  // Set after the rename, so whoever sees the new number finds the playlist that lists it already
  // in place.
  newest_ = newest;
}

// Compares with the number in the published playlist, which starts at 0 with each run, whereas
// TitleOf and FrequencyOf take numbers counted across restarts.
bool HlsToneWriter::WaitForSequence(long sequence, std::chrono::milliseconds limit) const {
  return WaitUntil([&] { return newest_.load() >= sequence; }, limit, std::chrono::milliseconds(25));
}

std::string HlsToneWriter::TitleOf(long sequence) const {
  return options_.title(sequence);
}

double HlsToneWriter::FrequencyOf(long sequence) const {
  return options_.frequencyHz + options_.frequencyStepHz * static_cast<double>(sequence);
}

void HlsToneWriter::Pause() {
  process_->Pause();
}
void HlsToneWriter::Resume() {
  process_->Resume();
}
void HlsToneWriter::Stop() {
  process_->Stop(3000);
}

}  // namespace test_support
