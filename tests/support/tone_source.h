#pragma once
// ffmpeg as an icecast source client feeding a mount with a generated sine tone in
// real time.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/icecast_server.h"
#include "tests/support/subprocess.h"

namespace test_support {

// What ffmpeg 5.1 on Debian 12 can encode. HE-AAC is missing: Debian's ffmpeg has
// only the native AAC encoder (LC, Main, LTP profiles), and the Fraunhofer encoder
// is not packaged in Debian main.
enum class ToneFormat { Mp3, OggVorbis, Aac, OggOpus, OggFlac };

struct ToneFormatInfo {
  const char* contentType;         // what the source announces
  std::vector<std::string> codec;  // ffmpeg's encoder arguments
  const char* muxer;               // ffmpeg's -f
};
ToneFormatInfo InfoFor(ToneFormat format);

struct ToneOptions {
  double frequencyHz = 440;
  double amplitude = 0.5;  // of full scale
  std::string iceName = "Quillon Test Tone";
  int bitrateKbps = 128;  // sent as ice-bitrate, icecast answers icy-br
  std::string iceGenre;   // sent as ice-genre when not empty
  int sampleRate = 44100;
  int channels = 2;
};

class ToneSource {
 public:
  // Starts ffmpeg and waits until the mount is live (up to 10 s); throws
  // std::runtime_error with ffmpeg's log otherwise.
  ToneSource(const IcecastServer& server, std::string mount, ToneFormat format, ToneOptions options = {});
  ~ToneSource();
  ToneSource(const ToneSource&) = delete;
  ToneSource& operator=(const ToneSource&) = delete;

  // The source stops sending (SIGSTOP) but keeps its connection; icecast drops it
  // after its source time-out.
  void Pause();
  void Resume();
  // Ends the source for good; the mount goes away.
  void Stop();
  bool Running();
  std::string Url() const { return server_.Url(mount_); }
  const std::string& Mount() const { return mount_; }
  std::string Log() const { return process_ ? process_->LogText() : ""; }

 private:
  const IcecastServer& server_;
  std::string mount_;
  std::unique_ptr<Subprocess> process_;
};

// ffmpeg's audio filter that turns its sine source into the tone the options ask for.
std::string ToneFilter(const ToneOptions& options);

// The ffmpeg arguments that upload to an icecast mount with HTTP PUT (icecast 2.4
// takes no chunked upload; the ice-* headers become the listener's icy-* headers).
std::vector<std::string> IcecastPutArgs(const IcecastServer& server, const std::string& mount,
                                        const std::string& contentType, const std::string& iceName, int bitrateKbps,
                                        const std::string& iceGenre = "");

}  // namespace test_support
