/*
 * Makes Ogg tones by running ffmpeg, cuts Ogg bytes into pages, and plays a chain of such files to
 * an icecast mount over a plain loopback socket. The source connects in its constructor and hands
 * the socket to a sender thread, which splits each link into pages and sends a page once its
 * granule position falls due. Pause, Resume and Stop steer that thread through two flags guarded
 * by a mutex, with a condition variable to cut its waits short. The thread closes the socket
 * itself, and Stop joins it.
 */
#include "tests/support/ogg_tone.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/local_http.h"
#include "tests/support/subprocess.h"
#include "tests/support/tone_source.h"

namespace test_support {
namespace {

std::vector<std::string> EncoderArgs(OggCodec codec) {
  switch (codec) {
    case OggCodec::Vorbis:
      return {"-c:a", "libvorbis", "-b:a", "128k"};
    case OggCodec::Opus:
      return {"-c:a", "libopus", "-b:a", "96k"};
    case OggCodec::Flac:
      return {"-c:a", "flac"};
  }
  throw std::logic_error("unknown Ogg codec");
}

// Lowest byte first: 44 AC 00 00 gives 44100. Each byte passes through uint8_t because char may be
// signed, and FF would otherwise fill the higher bits with ones. The caller makes sure that at + 3
// lies inside b.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

bool SendAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection closed
    // by the server into an error return; otherwise SIGPIPE would end the test process.
    ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Opens an icecast source connection with PUT; returns the socket or -1.
int ConnectSource(const IcecastServer& server, const std::string& mount, const std::string& iceName) {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(server.Port()));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::string request = "PUT " + mount + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(server.Port()) +
                              "\r\nAuthorization: Basic " + Base64("source:" + server.SourcePassword()) +
                              "\r\nContent-Type: audio/ogg\r\nice-name: " + iceName +
                              "\r\nice-public: 0\r\nUser-Agent: quillon-tests\r\n\r\n";
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      !SendAll(fd, request.data(), request.size())) {
    close(fd);
    return -1;
  }
  std::string answer;
  char buf[1024];
  while (answer.find("\r\n\r\n") == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    // Each wait lasts at most 5 seconds. A timeout, an error or a closed connection ends the loop,
    // and the search for 200 then judges whatever has arrived.
    ssize_t n = poll(&p, 1, 5000) > 0 ? recv(fd, buf, sizeof buf, 0) : -1;
    if (n <= 0) break;
    answer.append(buf, static_cast<size_t>(n));
  }
  if (answer.find(" 200 ") == std::string::npos) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

void MakeOggToneFile(const std::string& path, OggCodec codec, const OggToneSpec& spec) {
  ToneOptions tone;
  tone.frequencyHz = spec.frequencyHz;
  tone.amplitude = spec.amplitude;
  // ffmpeg applies options to the next file named, so those after -i shape the output and the path
  // must come last. -map_metadata -1 drops tags of the input, leaving the comments given here and
  // what ffmpeg adds.
  std::vector<std::string> argv = {"ffmpeg",
                                   "-nostdin",
                                   "-v",
                                   "error",
                                   "-y",
                                   "-f",
                                   "lavfi",
                                   "-i",
                                   "sine=frequency=" + std::to_string(spec.frequencyHz) + ":sample_rate=44100",
                                   "-t",
                                   std::to_string(spec.seconds),
                                   "-af",
                                   ToneFilter(tone),
                                   "-ac",
                                   "2",
                                   "-map_metadata",
                                   "-1"};
  for (const auto& a : EncoderArgs(codec)) argv.push_back(a);
  for (const auto& [key, value] : spec.comments) {
    argv.push_back("-metadata");
    argv.push_back(key + "=" + value);
  }
  argv.insert(argv.end(), {"-f", "ogg", path});
  const std::string log = path + ".log";
  if (!RunToCompletion(argv, log)) {
    throw std::runtime_error("ffmpeg could not write " + path + ": " + ReadLogFile(log));
  }
}

std::string MakeOggTone(const std::string& folder, OggCodec codec, const OggToneSpec& spec) {
  // Counts through the whole process, so tones made in one folder do not overwrite each other.
  static std::atomic<int> counter{0};
  const std::string path = folder + "/tone" + std::to_string(counter++) + ".ogg";
  MakeOggToneFile(path, codec, spec);
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<OggPage> SplitOggPages(const std::string& bytes) {
  std::vector<OggPage> pages;
  size_t at = 0;
  while (at + 27 <= bytes.size() && bytes.compare(at, 4, "OggS") == 0) {
    // Byte 26 holds the number of segments, and their lengths follow the 27-byte header. Three
    // segments of 255, 255 and 10 make a body of 520 and a page of 550 bytes.
    const size_t segments = static_cast<uint8_t>(bytes[at + 26]);
    if (at + 27 + segments > bytes.size()) break;
    size_t body = 0;
    for (size_t i = 0; i < segments; ++i) body += static_cast<uint8_t>(bytes[at + 27 + i]);
    OggPage page;
    page.offset = at;
    page.size = 27 + segments + body;
    // A page cut off at the end is left out, so a capture that stops mid-page still yields its
    // whole pages.
    if (at + page.size > bytes.size()) break;
    page.headerType = static_cast<uint8_t>(bytes[at + 5]);
    // Joined as unsigned, then made signed: all ones becomes -1, the mark of a page on which no
    // packet ends.
    page.granule = static_cast<int64_t>(static_cast<uint64_t>(Le32(bytes, at + 6)) |
                                        static_cast<uint64_t>(Le32(bytes, at + 10)) << 32);
    page.serial = Le32(bytes, at + 14);
    pages.push_back(page);
    at += page.size;
  }
  return pages;
}

// Opus granule positions count 48000 a second whatever the input rate; for the other codecs they
// count samples of the 44.1 kHz tone.
ChainedOggSource::ChainedOggSource(const IcecastServer& server, std::string mount, OggCodec codec,
                                   std::vector<std::string> links, bool loop, std::string iceName)
    : server_(server),
      mount_(std::move(mount)),
      granuleRate_(codec == OggCodec::Opus ? 48000.0 : 44100.0),
      links_(std::move(links)),
      loop_(loop) {
  const int fd = ConnectSource(server_, mount_, iceName);
  if (fd < 0) throw std::runtime_error("icecast refused the Ogg source for " + mount_ + ": " + server_.ErrorLog());
  // From here the thread owns the socket and closes it however Run ends.
  sender_ = std::thread([this, fd] {
    Run(fd);
    close(fd);
  });
  if (!server_.WaitForMount(mount_, std::chrono::seconds(10))) {
    // The destructor does not run when a constructor throws, and destroying a std::thread that is
    // still joinable ends the process, so the sender is joined first.
    Stop();
    throw std::runtime_error("Ogg mount " + mount_ + " did not come live: " + server_.ErrorLog());
  }
}

ChainedOggSource::~ChainedOggSource() {
  Stop();
}

void ChainedOggSource::Pause() {
  std::lock_guard lock(mutex_);
  paused_ = true;
}

void ChainedOggSource::Resume() {
  {
    std::lock_guard lock(mutex_);
    paused_ = false;
  }
  wake_.notify_all();
}

// May be called again, as the destructor does after an explicit Stop: joinable() is false once the
// thread has been joined.
void ChainedOggSource::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (sender_.joinable()) sender_.join();
}

void ChainedOggSource::Run(int fd) {
  double clockStart = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  for (size_t i = 0;; ++i) {
    if (i == links_.size()) {
      if (!loop_) break;
      i = 0;
    }
    // False means stopped or a failed send; returning lets the thread close the socket.
    if (!SendPaced(fd, links_[i], clockStart)) return;
    ++currentLink_;
  }
  // Without a loop the source stays connected, like a station between programmes.
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [&] { return stop_; });
}

bool ChainedOggSource::SendPaced(int fd, const std::string& link, double& clockStart) {
  // Pages go out a little ahead of real time, as a real encoder's buffer would send them.
  constexpr double kLeadSeconds = 0.3;
  int64_t lastGranule = 0;
  for (const OggPage& page : SplitOggPages(link)) {
    // Header pages carry 0 and unfinished packets -1; such pages keep the previous position and go
    // out along with the page before them.
    if (page.granule > 0) lastGranule = page.granule;
    for (;;) {
      std::unique_lock lock(mutex_);
      if (stop_) return false;
      const auto now = std::chrono::steady_clock::now();
      if (paused_) {
        wake_.wait(lock, [&] { return stop_ || !paused_; });
        // Time spent paused is not made up for with a burst.
        clockStart += std::chrono::duration<double>(std::chrono::steady_clock::now() - now).count();
        continue;
      }
      // With Vorbis, a page ending at granule 44100 is due 0.7 s after clockStart. The header
      // pages of a link are due 0.3 s before its start.
      const double due = clockStart + static_cast<double>(lastGranule) / granuleRate_ - kLeadSeconds;
      const double wait = due - std::chrono::duration<double>(now.time_since_epoch()).count();
      // Leaving the loop releases the lock, so a slow send does not hold up Pause or the setting
      // of stop_.
      if (wait <= 0) break;
      wake_.wait_for(lock, std::chrono::duration<double>(std::min(0.05, wait)));
    }
    if (!SendAll(fd, link.data() + page.offset, page.size)) return false;
  }
  // The next link counts its granules from zero again, so its clock starts where this one ends.
  clockStart += static_cast<double>(lastGranule) / granuleRate_;
  return true;
}

}  // namespace test_support
