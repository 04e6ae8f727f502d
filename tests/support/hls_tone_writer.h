#pragma once
// A live HLS stream of a tone: ffmpeg's hls muxer writes segments and a playlist into
// a folder in real time, and a thread republishes that playlist with a title on every
// "#EXTINF:" line (ffmpeg writes none), the way radio stations send them. Its encoder
// can be restarted, as a station's crashes and comes back: the new one numbers its
// segments from 0 again, under names of its own, and its tone and titles go on where
// the last one's ended.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "tests/support/subprocess.h"

namespace test_support {

enum class HlsSegmentType { MpegTs, Fmp4 };
enum class HlsAudioCodec { Aac, Mp3 };

struct HlsToneOptions {
  double frequencyHz = 440;
  // When not 0, segment n (counted from 0, across restarts) carries frequencyHz +
  // n * frequencyStepHz, so a recording shows which segment is being heard.
  double frequencyStepHz = 0;
  double amplitude = 0.5;
  HlsSegmentType segmentType = HlsSegmentType::MpegTs;
  HlsAudioCodec codec = HlsAudioCodec::Aac;  // fMP4 needs AAC
  int segmentSeconds = 1;
  int listSize = 6;
  // The title of segment n (its media sequence number, counted on across restarts);
  // default "Segment n".
  std::function<std::string(long sequence)> title;
  // Name of the playlist with titles inside the folder.
  std::string playlistName = "live.m3u8";
};

class HlsToneWriter {
 public:
  // Starts writing into folder (created if needed) and waits until the titled
  // playlist lists at least one segment (up to 15 s); throws otherwise.
  HlsToneWriter(std::filesystem::path folder, HlsToneOptions options = {});
  ~HlsToneWriter();
  HlsToneWriter(const HlsToneWriter&) = delete;
  HlsToneWriter& operator=(const HlsToneWriter&) = delete;

  // Path of the titled playlist relative to the folder, with a leading '/'.
  std::string PlaylistPath() const { return "/" + options_.playlistName; }
  // Media sequence number of the newest segment published so far, -1 before any.
  long NewestSequence() const { return newest_.load(); }
  bool WaitForSequence(long sequence, std::chrono::milliseconds limit) const;
  // The title a segment carries.
  std::string TitleOf(long sequence) const;
  // The frequency of the tone in a segment.
  double FrequencyOf(long sequence) const;
  // The playlist stops growing (ffmpeg is stopped with SIGSTOP) until Resume.
  void Pause();
  void Resume();
  // ffmpeg ends; it closes the playlist with #EXT-X-ENDLIST.
  void Stop();
  // The encoder dies (the playlist it wrote last stays, unclosed) and a new one starts
  // at once, numbering from 0 under names of its own. Returns the segment number
  // (counted across restarts) its first segment carries.
  long Restart();
  std::string Log() const { return process_->LogText(); }

 private:
  void StartEncoder();
  void Publish();
  void Run();

  std::filesystem::path folder_;
  HlsToneOptions options_;
  std::unique_ptr<Subprocess> process_;
  // Written by the publishing thread, read by any.
  std::atomic<long> newest_{-1};
  // Written by Restart while the encoder is dead, read by the publishing thread: the
  // run of the encoder and the count of the segments before its first.
  std::atomic<int> run_{0};
  std::atomic<long> firstOfRun_{0};
  std::atomic<bool> stop_{false};
  // Publishing thread only.
  std::string lastRaw_;
  std::thread publisher_;
};

// Adds titles to the "#EXTINF:" lines of an HLS media playlist: "#EXTINF:1.000,"
// becomes "#EXTINF:1.000,<title of that segment>". Returns the newest sequence number
// through newest (-1 when there are no segments).
std::string AddTitlesToPlaylist(const std::string& playlist, const std::function<std::string(long sequence)>& title,
                                long& newest);

}  // namespace test_support
