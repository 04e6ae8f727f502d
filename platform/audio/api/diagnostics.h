#pragma once
// Introspection for tests and tools; not part of the public header.

#include <cstddef>

namespace quillaudio {

// Stream objects still alive, freed or not (their threads may hold the last ones).
int live_stream_count();
// Handles of streams not yet freed.
size_t open_stream_count();
// Blocks until every sync event handed over so far has been delivered.
void wait_for_syncs();

}  // namespace quillaudio
