/*
 * Answers each query from the stream class's own count or the engine's stream table and
 * dispatcher.
 */
#include "platform/audio/api/diagnostics.h"

#include "platform/audio/api/engine.h"

namespace quillaudio {

int live_stream_count() {
  return Stream::live_count();
}
size_t open_stream_count() {
  return Engine::get().streams.size();
}
void wait_for_syncs() {
  Engine::get().dispatcher.drain();
}

}  // namespace quillaudio
