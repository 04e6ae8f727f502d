// Records an MP3 station fed in real time until it is killed: what a crash or a kill
// leaves behind is what the test reads. Arguments: a work folder, the recording's folder.

#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/audio_record/record_fixture.h"
#include "tests/audio_record/record_media.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  using namespace record_test;
  const std::string bytes = EncodeTone(ToneCodec::Mp3, 30, 440, argv[1]);
  auto store = NewStore();
  Mark(*store, MarkerKind::Meta, "StreamTitle='Until - Killed';");
  // 128 kbit/s: 1,600 bytes each tenth of a second.
  constexpr size_t kStep = 1600;
  Append(*store, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), kStep));
  RecordRun run(store, argv[2], 0, 0);
  if (run.Error() != 0) return 3;
  for (size_t at = kStep; at < bytes.size(); at += kStep) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Append(*store, std::span(reinterpret_cast<const uint8_t*>(bytes.data()) + at, std::min(kStep, bytes.size() - at)));
  }
  return 0;
}
