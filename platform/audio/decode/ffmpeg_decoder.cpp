// FFmpeg demuxing and decoding over a byte ring, with conversion to the output
// format. The ring cannot seek: the stream is read once, in order.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/decode/damage_run.h"
#include "platform/audio/decode/decoder.h"
#include "platform/audio/decode/ffmpeg_handles.h"
#include "platform/audio/decode/ogg_chain_watch.h"
#include "platform/audio/decode/ogg_page_gate.h"
#include "platform/audio/include/quillaudio.h"

namespace quillaudio {

namespace {

constexpr int kAvioBufferSize = 4096;
constexpr size_t kPendingArrivals = 64;
constexpr int64_t kProbeBytes = 64 * 1024;
// A first look that settles the format when it agrees with the answer's media type.
constexpr unsigned kQuickProbeBytes = 2048;
// The seek index a demuxer may keep: some 170 entries.
constexpr unsigned kSeekIndexBytes = 4096;

// The demuxer each media type names. Stations label their streams loosely (AAC sent as
// audio/mpeg is common), so a label only confirms what the bytes already suggest.
struct MediaLabel {
  std::string_view content_type;
  std::string_view format;
};
constexpr MediaLabel kMediaLabels[] = {
    {"audio/mpeg", "mp3"},      {"audio/mp3", "mp3"},     {"audio/mpeg3", "mp3"},  {"audio/x-mpeg", "mp3"},
    {"audio/aac", "aac"},       {"audio/aacp", "aac"},    {"audio/x-aac", "aac"},  {"audio/ogg", "ogg"},
    {"application/ogg", "ogg"}, {"audio/opus", "ogg"},    {"audio/vorbis", "ogg"}, {"audio/x-ogg", "ogg"},
    {"audio/flac", "flac"},     {"audio/x-flac", "flac"},
};

bool labelled_as(const AVInputFormat* format, std::string_view content_type) {
  for (const MediaLabel& label : kMediaLabels)
    if (label.content_type == content_type && label.format == format->name) return true;
  return false;
}

// An answer that does not begin on a frame boundary (an MP3 station that starts its
// answer in the middle of an encoder header) scores too low for FFmpeg's probe to
// settle before it has read all kProbeBytes: seconds of a station that sends in real
// time. The first few kilobytes are enough when their best guess is what the answer
// says it is; otherwise (no label, or a wrong one) the full probe decides. Either way
// the bytes read stay in io's buffer for the demuxer.
const AVInputFormat* quick_format(AVIOContext* io, const DecoderContext& context) {
  // The answer's headers come before its first byte: wait for that byte (kept in io's
  // buffer) before asking for the media type.
  avio_r8(io);
  if (avio_seek(io, 0, SEEK_SET) != 0) return nullptr;
  const std::string content_type = context.content_type();
  if (content_type.empty()) return nullptr;
  const AVInputFormat* guess = nullptr;
  if (av_probe_input_buffer2(io, &guess, nullptr, nullptr, 0, kQuickProbeBytes) < 0 || !guess) return nullptr;
  return labelled_as(guess, content_type) ? guess : nullptr;
}

struct CodecDeleter {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameDeleter {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct SwrDeleter {
  void operator()(SwrContext* s) const { swr_free(&s); }
};

std::optional<FormatModule> module_for_codec(AVCodecID id) {
  switch (id) {
    case AV_CODEC_ID_MP3:
    case AV_CODEC_ID_MP2:
    case AV_CODEC_ID_MP1:
    case AV_CODEC_ID_VORBIS:
      return FormatModule::Core;
    case AV_CODEC_ID_AAC:
    case AV_CODEC_ID_AAC_LATM:
      return FormatModule::Aac;
    case AV_CODEC_ID_OPUS:
      return FormatModule::Opus;
    case AV_CODEC_ID_FLAC:
      return FormatModule::Flac;
    default:
      return std::nullopt;
  }
}

// The sound of the longest Ogg page decoded so far, in output frames: packets are
// grouped by the page position the demuxer gives them. Decode thread only.
class PageSound {
 public:
  void packet_at(int64_t position) {
    if (position < 0 || position == position_) return;
    longest_ = std::max(longest_, current_);
    current_ = 0;
    position_ = position;
  }
  void decoded(size_t frames) { current_ += frames; }
  // The page being decoded counts with what is decoded of it so far.
  uint64_t longest() const { return std::max(longest_, current_); }

 private:
  int64_t position_ = -1;
  uint64_t current_ = 0;
  uint64_t longest_ = 0;
};

// What the demuxer reads through: the ring, through the gate for Ogg pages, watched
// for Ogg comment headers. Positions the demuxer reports count the bytes that passed
// the gate.
struct RingInput {
  explicit RingInput(DecoderContext* owner) : context(owner) {}
  DecoderContext* context;
  OggPageGate pages;
  OggChainWatch ogg;
  PageSound page_sound;
  std::vector<uint8_t> scratch = std::vector<uint8_t>(kAvioBufferSize);
  bool ended = false;
  bool moved = false;  // the ring was moved to another point: this decoder is done
  // Arrivals not yet decoded up to: where in the ring the sound they brought begins (the
  // page their first bytes complete), and when they came (the oldest first, at most
  // kPendingArrivals).
  std::deque<std::pair<uint64_t, std::chrono::steady_clock::time_point>> arrivals;
  // The stream is not Ogg.
  void stop_ogg() {
    pages.stop();
    ogg.stop();
  }
};

int read_ring(void* opaque, uint8_t* buffer, int size) {
  auto* input = static_cast<RingInput*>(opaque);
  ByteRing& ring = input->context->ring();
  while (!input->pages.has_output() && !input->ended) {
    const bool waited = ring.filled() == 0;
    const uint64_t position = ring.read_position();
    const long n = ring.read(input->scratch.data(), input->scratch.size());
    if (n == ByteRing::kMoved) input->moved = true;
    if (n < 0) return AVERROR_EXIT;
    if (waited && n > 0) {
      if (input->pages.inside_page()) input->context->on_arrival_ended_inside_page(input->page_sound.longest());
      // The page these bytes complete came with them: its sound is not counted as
      // having been there before they came.
      const uint64_t begun = std::min<uint64_t>(input->pages.page_begun(), position);
      const uint64_t from = std::max(input->arrivals.empty() ? 0 : input->arrivals.back().first, position - begun);
      if (input->arrivals.size() == kPendingArrivals) input->arrivals.pop_front();
      input->arrivals.emplace_back(from, std::chrono::steady_clock::now());
    }
    if (n == 0) {
      input->ended = true;
      input->pages.finish();
    } else {
      input->pages.feed(std::span<const uint8_t>(input->scratch.data(), static_cast<size_t>(n)));
    }
  }
  const size_t n = input->pages.take(std::span<uint8_t>(buffer, static_cast<size_t>(size)));
  if (n == 0) return AVERROR_EOF;
  input->ogg.observe(std::span<const uint8_t>(buffer, n));
  return static_cast<int>(n);
}

// The first audio stream whose codec the container names, even without its rate and
// channels (which av_find_best_stream asks for); -1 when there is none.
int named_audio_stream(const AVFormatContext* format) {
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    const AVCodecParameters* parameters = format->streams[i]->codecpar;
    if (parameters->codec_type == AVMEDIA_TYPE_AUDIO && parameters->codec_id != AV_CODEC_ID_NONE)
      return static_cast<int>(i);
  }
  return -1;
}

int interrupted(void* opaque) {
  return static_cast<DecoderContext*>(opaque)->aborted() ? 1 : 0;
}

// Converts decoded frames to the output format, set up anew when the input changes.
class Converter {
 public:
  // False when the frame's format cannot be converted.
  bool convert(const AVFrame* frame, std::vector<int16_t>& out);

 private:
  bool setup(const AVFrame* frame);
  std::unique_ptr<SwrContext, SwrDeleter> swr_;
  int rate_ = 0;
  int format_ = -1;
  AVChannelLayout layout_{};
};

bool Converter::setup(const AVFrame* frame) {
  AVChannelLayout in_layout{};
  if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels == 0)
    av_channel_layout_default(&in_layout, frame->ch_layout.nb_channels > 0 ? frame->ch_layout.nb_channels : 2);
  else
    av_channel_layout_copy(&in_layout, &frame->ch_layout);
  AVChannelLayout out_layout = AV_CHANNEL_LAYOUT_STEREO;
  SwrContext* raw = nullptr;
  const int rc = swr_alloc_set_opts2(&raw, &out_layout, AV_SAMPLE_FMT_S16, kOutputRate, &in_layout,
                                     static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
  swr_.reset(raw);
  av_channel_layout_uninit(&layout_);
  layout_ = in_layout;
  rate_ = frame->sample_rate;
  format_ = frame->format;
  return rc >= 0 && swr_init(swr_.get()) >= 0;
}

bool Converter::convert(const AVFrame* frame, std::vector<int16_t>& out) {
  if (frame->sample_rate <= 0) return false;
  const bool same_layout =
      av_channel_layout_compare(&layout_, &frame->ch_layout) == 0 || frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC;
  if (!swr_ || rate_ != frame->sample_rate || format_ != frame->format || !same_layout)
    if (!setup(frame)) return false;
  const int capacity = swr_get_out_samples(swr_.get(), frame->nb_samples) + 32;
  out.resize(static_cast<size_t>(capacity) * kOutputChannels);
  uint8_t* out_planes[1] = {reinterpret_cast<uint8_t*>(out.data())};
  const int frames = swr_convert(swr_.get(), out_planes, capacity, const_cast<const uint8_t**>(frame->extended_data),
                                 frame->nb_samples);
  if (frames < 0) return false;
  out.resize(static_cast<size_t>(frames) * kOutputChannels);
  return true;
}

class Decoder {
 public:
  enum class Outcome { Done, Moved };
  // resumed: decoding starts afresh after a move; failing then ends the stream
  // instead of its opening.
  Decoder(DecoderContext& context, bool resumed) : context_(context), input_(&context), resumed_(resumed) {}
  Outcome run();

 private:
  bool open();
  void fail(int code);
  bool decode(const AVPacket* packet);
  void place_markers(const AVPacket* packet);
  void skip_undecodable_arrivals();
  // True when a failed read means that the input has ended (or was aborted), not
  // that one packet or page of it was damaged.
  bool input_ended(int read_error) const;
  void note_damage() { damage_.note(avio_tell(io_.get())); }

  DecoderContext& context_;
  RingInput input_;
  std::unique_ptr<AVIOContext, AvioDeleter> io_;
  std::unique_ptr<AVFormatContext, FormatDeleter> format_;
  std::unique_ptr<AVCodecContext, CodecDeleter> codec_;
  std::unique_ptr<AVFrame, FrameDeleter> frame_{av_frame_alloc()};
  Converter converter_;
  std::vector<int16_t> converted_;
  int audio_index_ = -1;
  bool opened_ = false;
  bool failed_ = false;
  bool arrivals_begun_ = false;  // the first arrival was handed on
  const bool resumed_;
  DamageRun damage_;
};

void Decoder::fail(int code) {
  // A read cut short by a move is no failure: decoding starts afresh at the new point.
  if (failed_ || context_.aborted() || input_.moved) return;
  failed_ = true;
  if (resumed_)
    context_.on_finished();
  else
    context_.on_failed(code);
}

bool Decoder::open() {
  auto* buffer = static_cast<uint8_t*>(av_malloc(kAvioBufferSize));
  if (!buffer) return fail(BASS_ERROR_MEM), false;
  io_.reset(avio_alloc_context(buffer, kAvioBufferSize, 0, &input_, &read_ring, nullptr, nullptr));
  if (!io_) {
    av_free(buffer);
    return fail(BASS_ERROR_MEM), false;
  }
  io_->seekable = 0;
  if (!frame_) return fail(BASS_ERROR_MEM), false;
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return fail(BASS_ERROR_MEM), false;
  raw->pb = io_.get();
  raw->flags |= AVFMT_FLAG_CUSTOM_IO;
  raw->probesize = kProbeBytes;
  raw->format_probesize = kProbeBytes;
  raw->interrupt_callback = AVIOInterruptCB{&interrupted, &context_};
  // The input never seeks, yet FFmpeg keeps a seek index of the frames it reads, up to
  // a megabyte by default and grown a little at a time: a station's memory rose by
  // 55 KiB a minute for the first twenty minutes. A few entries are enough.
  raw->max_index_size = kSeekIndexBytes;
  // Everything comes through the ring: a body that names other resources (an HLS or
  // concat list read by FFmpeg itself) must not make FFmpeg open files or addresses.
  raw->protocol_whitelist = av_strdup("none");
  const AVInputFormat* format = quick_format(io_.get(), context_);
  if (avformat_open_input(&raw, nullptr, format, nullptr) < 0) {
    // avformat_open_input frees the context on failure.
    return fail(BASS_ERROR_FILEFORM), false;
  }
  format_.reset(raw);
  if (std::string_view(raw->iformat->name) != "ogg") input_.stop_ogg();
  // The decoder learns the rate and channels from the frames themselves: reading ahead
  // to fill them in (half a second of a station that sends in real time) is needed only
  // when the container has not even named the codec.
  int index = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (index < 0) index = named_audio_stream(raw);
  if (index < 0) {
    raw->max_analyze_duration = 500000;
    if (avformat_find_stream_info(raw, nullptr) < 0) return fail(BASS_ERROR_FILEFORM), false;
    index = av_find_best_stream(raw, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  }
  if (index < 0) return fail(BASS_ERROR_FILEFORM), false;
  const AVCodecParameters* parameters = raw->streams[index]->codecpar;
  const auto module = module_for_codec(parameters->codec_id);
  if (!module || !context_.formats().enabled(*module)) return fail(BASS_ERROR_FILEFORM), false;
  const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
  if (!codec) return fail(BASS_ERROR_FILEFORM), false;
  codec_.reset(avcodec_alloc_context3(codec));
  if (!codec_ || avcodec_parameters_to_context(codec_.get(), parameters) < 0 ||
      avcodec_open2(codec_.get(), codec, nullptr) < 0)
    return fail(BASS_ERROR_FILEFORM), false;
  audio_index_ = index;
  return true;
}

void Decoder::place_markers(const AVPacket* packet) {
  // Without the demuxer's position, the packet lies just before what was read last.
  const bool placed = packet->pos >= 0;
  const uint64_t position = placed ? static_cast<uint64_t>(packet->pos) : input_.ogg.offset();
  ByteRing& ring = context_.ring();
  const uint64_t ring_position =
      placed ? ring.stream_position(input_.pages.input_offset(position)) : ring.read_position();
  // A packet placed begins at its position, and a marker there comes before it; one
  // not placed ends before what was read, and a marker at the read position (where the
  // network thread puts the next segment's, once the decoder has caught up) comes
  // after it: taken now, it would be passed over for good.
  if (placed || ring_position > 0) {
    for (Marker& marker : context_.ring().take_markers(placed ? ring_position : ring_position - 1))
      context_.add_marker(marker.kind, std::move(marker.payload));
  }
  for (Marker& marker : input_.ogg.take(position)) context_.add_marker(marker.kind, std::move(marker.payload));
  skip_undecodable_arrivals();
  while (!input_.arrivals.empty() && input_.arrivals.front().first <= ring_position) {
    arrivals_begun_ = true;
    context_.on_arrival(input_.arrivals.front().second);
    input_.arrivals.pop_front();
  }
}

// A listener who joins a chained Ogg station between two titles may get pages of a link
// whose headers never came for seconds before the next link begins. The station's pace
// is measured from the arrival that brought the first byte the decoder could use:
// counted from the first arrival, those seconds looked like a station running that far
// behind, and sound waited as long again.
void Decoder::skip_undecodable_arrivals() {
  if (arrivals_begun_) return;
  const std::optional<uint64_t> first = input_.pages.first_passed();
  if (!first) return;
  const uint64_t used = context_.ring().stream_position(*first);
  auto& arrivals = input_.arrivals;
  while (arrivals.size() > 1 && arrivals[1].first <= used) arrivals.pop_front();
}

bool Decoder::input_ended(int read_error) const {
  return read_error == AVERROR_EOF || read_error == AVERROR_EXIT || avio_feof(io_.get()) || io_->error < 0;
}

bool Decoder::decode(const AVPacket* packet) {
  // To the decoder an empty packet means "no more input": it would stop decoding for good.
  if (packet && packet->size == 0) return true;
  if (avcodec_send_packet(codec_.get(), packet) < 0 && packet) {
    note_damage();
    return true;
  }
  while (true) {
    const int rc = avcodec_receive_frame(codec_.get(), frame_.get());
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return true;
    if (rc < 0) {
      note_damage();
      return true;
    }
    const bool converted = converter_.convert(frame_.get(), converted_);
    av_frame_unref(frame_.get());
    if (!converted) continue;
    if (converted_.empty()) continue;
    if (!context_.append(converted_.data(), converted_.size() / kOutputChannels)) return false;
    input_.page_sound.decoded(converted_.size() / kOutputChannels);
    damage_.clear();
    if (!opened_) {
      opened_ = true;
      context_.on_opened();
    }
  }
}

Decoder::Outcome Decoder::run() {
  const bool opened = open();
  if (input_.moved) return Outcome::Moved;
  if (!opened) return Outcome::Done;
  std::unique_ptr<AVPacket, PacketDeleter> packet(av_packet_alloc());
  if (!packet) return fail(BASS_ERROR_MEM), Outcome::Done;
  while (!context_.aborted() && !damage_.beyond_bounds()) {
    const int rc = av_read_frame(format_.get(), packet.get());
    if (rc == AVERROR(EAGAIN)) continue;
    if (rc < 0) {
      if (input_.moved) return Outcome::Moved;
      if (input_ended(rc)) break;
      // One page or packet the demuxer could not use; it reads on from the next.
      note_damage();
      continue;
    }
    if (packet->stream_index == audio_index_) {
      input_.page_sound.packet_at(packet->pos);
      place_markers(packet.get());
      if (!decode(packet.get())) return context_.aborted() ? Outcome::Done : Outcome::Moved;
    }
    av_packet_unref(packet.get());
    if (!opened_ && context_.ring().read_since_start() > kMaxBytesWithoutAudio)
      return fail(BASS_ERROR_FILEFORM), Outcome::Done;
  }
  if (context_.aborted()) return Outcome::Done;
  if (input_.moved) return Outcome::Moved;
  if (!decode(nullptr)) return context_.aborted() ? Outcome::Done : Outcome::Moved;
  if (!opened_) return fail(BASS_ERROR_FILEFORM), Outcome::Done;
  // Markers after the last packet still belong to the end of the audio.
  for (Marker& marker : context_.ring().take_markers(UINT64_MAX))
    context_.add_marker(marker.kind, std::move(marker.payload));
  for (Marker& marker : input_.ogg.take(UINT64_MAX)) context_.add_marker(marker.kind, std::move(marker.payload));
  context_.on_finished();
  return Outcome::Done;
}

}  // namespace

void run_decoder(DecoderContext& context) {
  av_log_set_level(AV_LOG_QUIET);
  bool resumed = false;
  while (Decoder(context, resumed).run() == Decoder::Outcome::Moved) {
    if (!context.restart()) return;
    resumed = true;
  }
}

}  // namespace quillaudio
