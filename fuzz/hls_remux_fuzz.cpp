// The HLS remuxer of recordings (platform/audio/record/hls_remuxer): any segment, with
// or without an initialisation section, is read from memory only, and what it gives
// is whole frames of the kind it says, each as long as its header says.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/audio/record/frame_splitter.h"
#include "platform/audio/record/hls_remuxer.h"

using namespace quillaudio;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string init = input.ConsumeBool() ? input.ConsumeRandomLengthString(2048) : std::string();
  const std::vector<std::uint8_t> segment = input.ConsumeRemainingBytes<std::uint8_t>();
  const RemuxedSegment remuxed = remux_hls_segment(init, segment);
  if (!remuxed.ok) FUZZ_CHECK(remuxed.frames.empty());
  for (const FrameSplitter::Frame& frame : remuxed.frames) {
    FUZZ_CHECK(frame.header.kind == remuxed.kind);
    const std::optional<FrameHeader> header = read_frame_header(frame.bytes);
    FUZZ_CHECK(header && header->length == frame.bytes.size() && header->kind == remuxed.kind);
  }
  return 0;
}
