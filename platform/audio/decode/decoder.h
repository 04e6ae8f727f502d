#pragma once
// Turns the bytes of a stream's byte ring into the output format, on the
// stream's decode thread.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/base/format_registry.h"
#include "platform/audio/base/marker.h"
#include "platform/audio/base/output_format.h"
#include "platform/audio/shift/byte_ring.h"

namespace quillaudio {

// What the decoder reports to its stream, all on the decode thread.
class DecoderContext {
 public:
  virtual ~DecoderContext() = default;
  virtual ByteRing& ring() = 0;
  virtual bool aborted() const = 0;
  virtual const FormatRegistry& formats() const = 0;
  // The answer's media type, lower case without parameters; empty when unknown.
  virtual std::string content_type() const = 0;
  // The first audio has been decoded: the stream is open.
  virtual void on_opened() = 0;
  // The stream cannot be decoded; code is the error to report.
  virtual void on_failed(int error_code) = 0;
  // Appends interleaved stereo frames, waiting while the PCM ring is full.
  // False when the stream was aborted or moved meanwhile.
  virtual bool append(const int16_t* frames, size_t count) = 0;
  // A marker at the current end of the decoded audio.
  virtual void add_marker(MarkerKind kind, std::shared_ptr<const std::string> payload) = 0;
  // Bytes that came at `when`, after the decoder had read all there were, are about to
  // be decoded: the sound decoded so far is all that had come by then (what the
  // demuxer held back while it looked for the format included).
  virtual void on_arrival(std::chrono::steady_clock::time_point when) = 0;
  // The bytes that came before the latest arrival ended inside an Ogg page; the
  // longest page decoded so far held page_frames of sound (at the output rate).
  virtual void on_arrival_ended_inside_page(uint64_t page_frames) = 0;
  // No more audio will come.
  virtual void on_finished() = 0;
  // What is heard was moved in the time shift (or the point read fell out of it): the
  // ring now reads from the new point, and decoding starts afresh there. False when
  // the stream was aborted instead.
  virtual bool restart() = 0;
};

// Runs until the bytes end, the stream fails or is aborted; starts decoding afresh
// wherever the stream is moved to meanwhile.
void run_decoder(DecoderContext& context);

}  // namespace quillaudio
