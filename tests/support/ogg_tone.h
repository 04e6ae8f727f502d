#pragma once
// Ogg files of a tone with chosen comments, made by ffmpeg, and a source that feeds
// icecast a chain of them in real time: the way a station changes the title of an
// Ogg stream is to start a new logical bitstream with new comments.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/icecast_server.h"

namespace test_support {

enum class OggCodec { Vorbis, Opus, Flac };

struct OggToneSpec {
  double frequencyHz = 440;
  double seconds = 3;
  double amplitude = 0.5;
  // Comments as "key", "value" (e.g. {"TITLE", "First"}); ffmpeg adds "encoder=...".
  std::vector<std::pair<std::string, std::string>> comments;
};

// Writes an Ogg file of a stereo 44.1 kHz tone; throws with ffmpeg's log on failure.
void MakeOggToneFile(const std::string& path, OggCodec codec, const OggToneSpec& spec);
// The bytes of such a file.
std::string MakeOggTone(const std::string& folder, OggCodec codec, const OggToneSpec& spec);

// One Ogg page as it lies in a file.
struct OggPage {
  size_t offset = 0;
  size_t size = 0;
  uint8_t headerType = 0;  // 2 = beginning of a stream, 4 = end of a stream
  int64_t granule = 0;
  uint32_t serial = 0;
};
// The pages of a well-formed Ogg byte sequence, in order (stops at the first damage).
std::vector<OggPage> SplitOggPages(const std::string& bytes);

// Feeds a mount with Ogg bitstreams one after another (a chained Ogg stream) with an
// HTTP PUT, paced in real time by the pages' granule positions.
class ChainedOggSource {
 public:
  // links: the Ogg files' bytes, in order. With loop the chain starts again after the
  // last link; without, the source stays connected (sending nothing) after it.
  // Waits until the mount is live (up to 10 s); throws otherwise.
  ChainedOggSource(const IcecastServer& server, std::string mount, OggCodec codec, std::vector<std::string> links,
                   bool loop = true, std::string iceName = "Quillon Ogg Chain");
  ~ChainedOggSource();
  ChainedOggSource(const ChainedOggSource&) = delete;
  ChainedOggSource& operator=(const ChainedOggSource&) = delete;

  std::string Url() const { return server_.Url(mount_); }
  // Index of the link being sent now (counting on through loops).
  long CurrentLink() const { return currentLink_.load(); }
  void Pause();
  void Resume();
  // Closes the connection; the mount goes away.
  void Stop();

 private:
  void Run(int fd);
  bool SendPaced(int fd, const std::string& link, double& clockStart);

  const IcecastServer& server_;
  std::string mount_;
  double granuleRate_;
  std::vector<std::string> links_;
  bool loop_;
  std::atomic<long> currentLink_{0};
  // Guarded by mutex_: paused_, stop_; the sender waits on wake_.
  std::mutex mutex_;
  std::condition_variable wake_;
  bool paused_ = false;
  bool stop_ = false;
  std::thread sender_;
};

}  // namespace test_support
