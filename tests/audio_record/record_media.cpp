/*
 * Makes test audio with ffmpeg and measures recorded files with ffprobe and ffmpeg. The encoders
 * build one argument list in order (input, codec, container, output path), run it, and read the
 * result back from disk as raw bytes. Probe goes the other way: it takes format and tags from
 * ffprobe, then decodes the file to learn its length and any damage. An encoding failure throws,
 * while a probing failure is gathered as text in the result.
 */
#include "tests/audio_record/record_media.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/support/subprocess.h"

namespace record_test {

namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Ends with an output option, since ffmpeg applies options to the next file named: callers append
// codec and container arguments, and the output path last.
std::vector<std::string> ToneInput(double seconds, double frequencyHz) {
  return {"ffmpeg",
          "-nostdin",
          "-v",
          "error",
          "-y",
          "-f",
          "lavfi",
          "-i",
          "sine=frequency=" + std::to_string(frequencyHz) + ":sample_rate=44100:duration=" + std::to_string(seconds),
          "-ac",
          "2"};
}

std::vector<std::string> CodecArgs(ToneCodec codec) {
  if (codec == ToneCodec::Mp3) return {"-c:a", "libmp3lame", "-b:a", "128k"};
  return {"-c:a", "aac", "-b:a", "128k"};
}

// The exception carries the tool's output, so a failed encoding shows its cause.
void Run(const std::vector<std::string>& argv) {
  const auto [code, output] = test_support::RunForOutput(argv);
  if (code != 0) throw std::runtime_error(argv[0] + " failed: " + output);
}

std::string Lower(std::string text) {
  // Taking unsigned char matters because tolower is undefined for negative values, which bytes of
  // UTF-8 text can be.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::string EncodeTone(ToneCodec codec, double seconds, double frequencyHz, const std::string& folder) {
  const std::string path = folder + (codec == ToneCodec::Mp3 ? "/tone.mp3" : "/tone.aac");
  std::vector<std::string> argv = ToneInput(seconds, frequencyHz);
  const std::vector<std::string> codecArgs = CodecArgs(codec);
  argv.insert(argv.end(), codecArgs.begin(), codecArgs.end());
  // Without these switches ffmpeg would add an ID3v2 tag and a Xing info frame, which are not part
  // of the bare tone.
  if (codec == ToneCodec::Mp3)
    argv.insert(argv.end(), {"-f", "mp3", "-write_xing", "0", "-id3v2_version", "0"});
  else
    argv.insert(argv.end(), {"-f", "adts"});
  argv.push_back(path);
  Run(argv);
  return ReadAll(path);
}

std::vector<HlsSegmentBytes> HlsTone(ToneCodec codec, double seconds, const std::string& folder) {
  const std::filesystem::path dir = std::filesystem::path(folder) / "hls";
  std::filesystem::create_directories(dir);
  std::vector<std::string> argv = ToneInput(seconds, 660);
  const std::vector<std::string> codecArgs = CodecArgs(codec);
  argv.insert(argv.end(), codecArgs.begin(), codecArgs.end());
  argv.insert(argv.end(), {"-f", "hls", "-hls_time", "1", "-hls_playlist_type", "vod", "-hls_segment_type", "mpegts",
                           "-hls_segment_filename", (dir / "s%03d.ts").string(), (dir / "list.m3u8").string()});
  Run(argv);
  std::vector<HlsSegmentBytes> segments;
  std::istringstream list(ReadAll(dir / "list.m3u8"));
  double duration = 0;
  for (std::string line; std::getline(list, line);) {
    // The length belongs to the segment named on a following line, so it is held until then. stod
    // stops at the comma: "#EXTINF:1.500000," gives 1.5, stored as 1500000 microseconds.
    if (line.rfind("#EXTINF:", 0) == 0) duration = std::stod(line.substr(8));
    // What is left after blank lines and tags is a segment's file name, relative to the playlist's
    // folder.
    if (line.empty() || line[0] == '#') continue;
    segments.push_back(HlsSegmentBytes{ReadAll(dir / line), static_cast<uint64_t>(duration * 1e6)});
  }
  return segments;
}

Probed Probe(const std::string& path) {
  Probed probed;
  const auto [code, text] = test_support::RunForOutput({"ffprobe", "-v", "error", "-show_entries",
                                                        "format=format_name:format_tags:stream_tags", "-of",
                                                        "default=noprint_wrappers=1", path});
  if (code != 0) probed.errors = "ffprobe: " + text;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Splitting at the first equals sign keeps any later ones in the value.
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "format_name") probed.format = value;
    // Format and stream tags share one map, so when both carry a key the one printed last stays.
    if (key.rfind("TAG:", 0) == 0) probed.tags[Lower(key.substr(4))] = value;
  }
  // Every frame decoded: the length heard (ffmpeg's progress report), and any
  // damage on the way (its other lines).
  const auto [decoded, report] = test_support::RunForOutput(
      {"ffmpeg", "-nostdin", "-v", "error", "-i", path, "-f", "null", "-progress", "pipe:1", "-"});
  if (decoded != 0) probed.errors += "ffmpeg failed. ";
  std::istringstream progress(report);
  for (std::string line; std::getline(progress, line);) {
    const size_t equals = line.find('=');
    // A progress line has only lower-case letters, digits and underscores before its first equals
    // sign, as in "out_time_us=1500000". A message such as "[mp3 @ 0x55] size=3" fails at the
    // bracket and counts as an error.
    const bool isProgress = equals != std::string::npos && equals > 0 &&
                            line.find_first_not_of("abcdefghijklmnopqrstuvwxyz_0123456789") == equals;
    if (!isProgress) {
      probed.errors += line + "\n";
      continue;
    }
    // Reports repeat during decoding, so the last one leaves the full length: 1500000 becomes 1.5
    // seconds. The prefix is 12 characters long, and an N after it means "N/A", on which stod
    // would throw.
    if (line.rfind("out_time_us=", 0) == 0 && line.size() > 12 && line[12] != 'N')
      probed.seconds = std::stod(line.substr(12)) / 1e6;
  }
  return probed;
}

}  // namespace record_test
