/*
 * Builds an ffmpeg command line for a sine tone and runs it as a Subprocess that uploads to an
 * icecast mount. InfoFor supplies encoder, muxer and content type, ToneFilter sets level and
 * channels, and IcecastPutArgs supplies the HTTP part with the target URL. The constructor returns
 * only once the server reports the mount live; after that, pausing, resuming and stopping are
 * passed on to the process.
 */
#include "tests/support/tone_source.h"

#include <stdexcept>

#include "tests/support/local_http.h"

namespace test_support {

ToneFormatInfo InfoFor(ToneFormat format) {
  switch (format) {
    case ToneFormat::Mp3:
      return {"audio/mpeg", {"-c:a", "libmp3lame", "-b:a", "128k"}, "mp3"};
    case ToneFormat::OggVorbis:
      return {"application/ogg", {"-c:a", "libvorbis", "-b:a", "128k"}, "ogg"};
    case ToneFormat::Aac:
      return {"audio/aac", {"-c:a", "aac", "-b:a", "128k"}, "adts"};
    case ToneFormat::OggOpus:
      return {"audio/ogg", {"-c:a", "libopus", "-b:a", "96k"}, "ogg"};
    case ToneFormat::OggFlac:
      return {"audio/ogg", {"-c:a", "flac"}, "ogg"};
  }
  // Reached only by a value outside the enum, since each named format returns above.
  throw std::logic_error("unknown tone format");
}

std::vector<std::string> IcecastPutArgs(const IcecastServer& server, const std::string& mount,
                                        const std::string& contentType, const std::string& iceName, int bitrateKbps,
                                        const std::string& iceGenre) {
  std::string headers = "Authorization: Basic " + Base64("source:" + server.SourcePassword()) + "\r\n";
  headers += "ice-name: " + iceName + "\r\n";
  // Zero or a negative bitrate leaves the header out.
  if (bitrateKbps > 0) headers += "ice-bitrate: " + std::to_string(bitrateKbps) + "\r\n";
  if (!iceGenre.empty()) headers += "ice-genre: " + iceGenre + "\r\n";
  headers += "ice-public: 0\r\n";
  return {"-method", "PUT", "-chunked_post", "0", "-content_type", contentType, "-headers", headers, server.Url(mount)};
}

std::string ToneFilter(const ToneOptions& options) {
  // lavfi's sine is at 1/8 of full scale, and ffmpeg's own mono-to-stereo upmix would
  // lower each side by 3 dB: pan copies the tone to both sides at full level.
  std::string filter = "volume=" + std::to_string(options.amplitude * 8);
  // The default amplitude 0.5 gives a volume of 4, and 4 times 1/8 is half of full scale.
  if (options.channels == 2) filter += ",pan=stereo|c0=c0|c1=c0";
  return filter;
}

ToneSource::ToneSource(const IcecastServer& server, std::string mount, ToneFormat format, ToneOptions options)
    : server_(server), mount_(std::move(mount)) {
  const ToneFormatInfo info = InfoFor(format);
  std::vector<std::string> argv = {
      "ffmpeg",
      "-nostdin",
      "-hide_banner",
      "-loglevel",
      "warning",
      "-re",
      "-f",
      "lavfi",
      "-i",
      "sine=frequency=" + std::to_string(options.frequencyHz) + ":sample_rate=" + std::to_string(options.sampleRate),
      "-af",
      ToneFilter(options),
      "-ac",
      std::to_string(options.channels)};
  argv.insert(argv.end(), info.codec.begin(), info.codec.end());
  // ffmpeg applies options to the output that follows them, so encoder and muxer must precede the
  // URL, which IcecastPutArgs puts last.
  argv.insert(argv.end(), {"-f", info.muxer});
  for (auto& a :
       IcecastPutArgs(server, mount_, info.contentType, options.iceName, options.bitrateKbps, options.iceGenre))
    argv.push_back(std::move(a));
  // The mount's first character is dropped and further slashes replaced, so "/a/b" logs to
  // source-a_b.log in the server's folder instead of a subfolder.
  std::string safe = mount_.substr(1);
  for (char& c : safe)
    if (c == '/') c = '_';
  process_ = std::make_unique<Subprocess>(argv, (server.WorkDir() / ("source-" + safe + ".log")).string());
  // On a throw the destructor does not run, but the process_ member is still destroyed, and that
  // stops ffmpeg.
  if (!server.WaitForMount(mount_, std::chrono::seconds(10)))
    throw std::runtime_error("mount " + mount_ + " did not come live: " + process_->LogText() + server.ErrorLog());
}

ToneSource::~ToneSource() {
  Stop();
}

void ToneSource::Pause() {
  process_->Pause();
}
void ToneSource::Resume() {
  process_->Resume();
}
void ToneSource::Stop() {
  process_->Stop(3000);
}
bool ToneSource::Running() {
  return process_->Running();
}

}  // namespace test_support
