#include "platform/audio/record/hls_remuxer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/audio/decode/ffmpeg_handles.h"

namespace quillaudio {

namespace {

constexpr int kAvioBufferSize = 4096;

struct MemoryInput {
  std::vector<uint8_t> bytes;
  size_t at = 0;
};

int read_memory(void* opaque, uint8_t* buffer, int size) {
  auto* input = static_cast<MemoryInput*>(opaque);
  const size_t n = std::min(static_cast<size_t>(size), input->bytes.size() - input->at);
  if (n == 0) return AVERROR_EOF;
  std::memcpy(buffer, input->bytes.data() + input->at, n);
  input->at += n;
  return static_cast<int>(n);
}

// FFmpeg 5 hands the buffer over as writable, later versions as const.
int write_memory(void* opaque, uint8_t* buffer, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(opaque);
  out->insert(out->end(), buffer, buffer + size);
  return size;
}

struct OutputDeleter {
  void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};
struct DictionaryDeleter {
  void operator()(AVDictionary* d) const { av_dict_free(&d); }
};

using Avio = std::unique_ptr<AVIOContext, AvioDeleter>;

Avio make_avio(void* opaque, bool write) {
  auto* buffer = static_cast<uint8_t*>(av_malloc(kAvioBufferSize));
  if (!buffer) return nullptr;
  Avio io(avio_alloc_context(buffer, kAvioBufferSize, write ? 1 : 0, opaque, write ? nullptr : &read_memory,
                             write ? &write_memory : nullptr, nullptr));
  if (!io) av_free(buffer);
  return io;
}

// MPEG-TS by its sync bytes: a short segment (a station's last) has too few packets
// for FFmpeg's probe to be sure.
const AVInputFormat* transport_stream(const std::vector<uint8_t>& bytes) {
  constexpr size_t kPacket = 188;
  constexpr uint8_t kSync = 0x47;
  if (bytes.size() < kPacket || bytes[0] != kSync) return nullptr;
  for (size_t at = kPacket; at < std::min(bytes.size(), 4 * kPacket); at += kPacket)
    if (bytes[at] != kSync) return nullptr;
  return av_find_input_format("mpegts");
}

// The muxer that holds the codec's frames as they are, and the kind of frames it writes.
const char* muxer_for(AVCodecID codec, FrameKind* kind) {
  switch (codec) {
    case AV_CODEC_ID_AAC:
      *kind = FrameKind::Adts;
      return "adts";
    case AV_CODEC_ID_MP3:
    case AV_CODEC_ID_MP2:
      *kind = FrameKind::Mpeg;
      return "mp3";
    default:
      return nullptr;
  }
}

class Remux {
 public:
  bool open_input(std::string_view init, std::span<const uint8_t> segment);
  bool open_output();
  bool copy();
  RemuxedSegment result();

 private:
  MemoryInput input_;
  std::vector<uint8_t> output_;
  Avio in_io_, out_io_;
  std::unique_ptr<AVFormatContext, FormatDeleter> in_;
  std::unique_ptr<AVFormatContext, OutputDeleter> out_;
  int index_ = -1;
  FrameKind kind_ = FrameKind::Adts;
};

bool Remux::open_input(std::string_view init, std::span<const uint8_t> segment) {
  input_.bytes.reserve(init.size() + segment.size());
  input_.bytes.insert(input_.bytes.end(), init.begin(), init.end());
  input_.bytes.insert(input_.bytes.end(), segment.begin(), segment.end());
  in_io_ = make_avio(&input_, false);
  AVFormatContext* raw = avformat_alloc_context();
  if (!in_io_ || !raw) {
    avformat_free_context(raw);
    return false;
  }
  in_io_->seekable = 0;
  raw->pb = in_io_.get();
  raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  // The segment is all there is: FFmpeg opens no file or address a body names.
  raw->protocol_whitelist = av_strdup("none");
  if (avformat_open_input(&raw, nullptr, transport_stream(input_.bytes), nullptr) < 0) return false;
  in_.reset(raw);
  index_ = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index_ < 0) {
    if (avformat_find_stream_info(raw, nullptr) < 0) return false;
    index_ = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  }
  return index_ >= 0;
}

bool Remux::open_output() {
  const AVCodecParameters* parameters = in_->streams[index_]->codecpar;
  const char* muxer = muxer_for(parameters->codec_id, &kind_);
  if (!muxer) return false;
  AVFormatContext* raw = nullptr;
  if (avformat_alloc_output_context2(&raw, nullptr, muxer, nullptr) < 0 || !raw) return false;
  out_.reset(raw);
  out_io_ = make_avio(&output_, true);
  if (!out_io_) return false;
  raw->pb = out_io_.get();
  raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  AVStream* stream = avformat_new_stream(raw, nullptr);
  if (!stream || avcodec_parameters_copy(stream->codecpar, parameters) < 0) return false;
  stream->codecpar->codec_tag = 0;
  stream->time_base = in_->streams[index_]->time_base;
  // Frames only: the file's own tag is written apart, and a header that is filled in
  // at the end (Xing) cannot be in a file written as it goes.
  AVDictionary* options = nullptr;
  av_dict_set(&options, "id3v2_version", "0", 0);
  av_dict_set(&options, "write_xing", "0", 0);
  const int rc = avformat_write_header(raw, &options);
  std::unique_ptr<AVDictionary, DictionaryDeleter> left(options);
  return rc >= 0;
}

bool Remux::copy() {
  std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
  if (!packet) return false;
  while (av_read_frame(in_.get(), packet.get()) >= 0) {
    if (packet->stream_index == index_) {
      packet->stream_index = 0;
      packet->pos = -1;
      av_packet_rescale_ts(packet.get(), in_->streams[index_]->time_base, out_->streams[0]->time_base);
      // A damaged packet is left out; the ones after it still count.
      av_write_frame(out_.get(), packet.get());
    }
    av_packet_unref(packet.get());
  }
  av_write_trailer(out_.get());
  avio_flush(out_io_.get());
  return true;
}

RemuxedSegment Remux::result() {
  RemuxedSegment out;
  out.kind = kind_;
  FrameSplitter frames;
  frames.feed(output_);
  // What the muxer wrote of a damaged packet may look like frames of the other kind:
  // only its own kind is audio.
  while (std::optional<FrameSplitter::Frame> frame = frames.next(true))
    if (frame->header.kind == kind_) out.frames.push_back(std::move(*frame));
  out.ok = true;
  return out;
}

}  // namespace

RemuxedSegment remux_hls_segment(std::string_view init, std::span<const uint8_t> segment) {
  Remux remux;
  if (!remux.open_input(init, segment) || !remux.open_output() || !remux.copy()) return {};
  return remux.result();
}

}  // namespace quillaudio
