#pragma once
// Whether the procedures of one stream (its syncs and its download procedure) may still
// be called. Freeing the stream closes the gate; from the moment BASS_StreamFree
// returns no procedure of that stream starts, while one that had started runs on,
// however long it blocks, and may itself free its own channel.
//
// Why a procedure cannot start after the gate was closed:
// - A library thread calls a procedure only right after pass() said true, with no
//   other work of the library in between; the procedure has started at that moment
//   and is let run to its end.
// - pass() is one atomic load and close() one atomic store of open_, both
//   sequentially consistent, so they fall into a single order. A pass() ordered after
//   the close() reads false; a pass() ordered before it belongs to a procedure that
//   had started before the stream was freed.
// - The thread that frees stores before it returns, so every pass() that begins
//   after BASS_StreamFree has returned, on any thread, comes after the store and
//   reads false.
// A lock held over the check could not be held over the call as well (freeing would
// then wait for a running procedure), so it would order nothing more than this single
// load does. Nothing here ever waits: close() is one store, whatever runs meanwhile.

#include <atomic>

namespace quillaudio {

class CallGate {
 public:
  // A library thread about to call a procedure: true when it may.
  bool pass() const { return open_.load(); }
  // The thread that frees or aborts the stream; for good.
  void close() { open_.store(false); }

 private:
  // Closed by whichever thread frees or aborts the stream; read by the dispatcher and
  // network threads before each call. No lock.
  std::atomic<bool> open_{true};
};

}  // namespace quillaudio
