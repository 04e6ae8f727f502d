#pragma once
// Owners of FFmpeg's demuxing objects, for the decoder and for whoever else reads a
// stream's bytes through FFmpeg (the recording's remuxer).

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace quillaudio {

// A custom I/O context and the buffer FFmpeg may have replaced.
struct AvioDeleter {
  void operator()(AVIOContext* io) const {
    if (!io) return;
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
// An opened input.
struct FormatDeleter {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct PacketDeleter {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};

}  // namespace quillaudio
