#pragma once
// One effect on a stream's chain: its type, priority and parameter record.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/audio/fx/loudness.h"
#include "platform/audio/include/quillaudio.h"

namespace quillaudio {

class Effect {
 public:
  Effect(DWORD type, int priority);

  DWORD type() const { return type_; }
  int priority() const { return priority_; }

  // Copy the record of this effect's type; false when params is null.
  bool get(void* params) const;
  // False with the error to report when the record is out of range.
  bool set(const void* params, int* error);

  BASS_DX8_PARAMEQ eq() const;
  BASS_DX8_REVERB reverb() const;
  LevellerParams leveller() const;
  // What the levelling measured and did, as the decode thread last said.
  void publish(const LoudnessReading& reading);
  // Counts the records taken so far: the decode thread re-reads the record, and
  // recomputes its filters, only when this has moved on.
  uint64_t version() const { return version_.load(); }

 private:
  bool set_loudness(const void* params, int* error);

  const DWORD type_;
  const int priority_;
  // Written by API callers, read by the decode thread, guarded by mutex_.
  mutable std::mutex mutex_;
  BASS_DX8_PARAMEQ eq_{};
  BASS_DX8_REVERB reverb_{};
  BASS_LOUDNESS loudness_{};  // the settings and, from publish(), the readings
  // Raised by API callers after each record taken; read by the decode thread. No lock.
  std::atomic<uint64_t> version_{0};
};

}  // namespace quillaudio
