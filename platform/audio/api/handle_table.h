#pragma once
// Handles are numbers, never pointers: slot in the low 16 bits, a generation in
// bits 16..29 and a table mark in bits 30 and 31. A slot whose generations are used up is
// retired, so a freed handle never names anything again.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace quillaudio {

template <typename T>
class HandleTable {
 public:
  // mark 0, 1 or 2 keeps the handles of three tables apart.
  explicit HandleTable(uint32_t mark) : mark_(mark == 1 ? 0x80000000u : mark == 2 ? 0x40000000u : 0u) {}

  // Returns 0 when the table is full.
  uint32_t insert(std::shared_ptr<T> object) {
    std::lock_guard lock(mutex_);
    uint32_t slot;
    if (!free_slots_.empty()) {
      slot = free_slots_.front();
      free_slots_.pop_front();
    } else {
      if (slots_.size() >= kMaxSlots) return 0;
      slot = static_cast<uint32_t>(slots_.size());
      slots_.push_back(Slot{});
    }
    Slot& s = slots_[slot];
    s.generation += 1;
    s.object = std::move(object);
    return handle_of(slot, s.generation);
  }

  std::shared_ptr<T> find(uint32_t handle) const {
    std::lock_guard lock(mutex_);
    const Slot* s = slot_of(handle);
    return s ? s->object : nullptr;
  }

  // Takes the object out; its handle is dead from now on.
  std::shared_ptr<T> remove(uint32_t handle) {
    std::lock_guard lock(mutex_);
    Slot* s = const_cast<Slot*>(slot_of(handle));
    if (!s) return nullptr;
    std::shared_ptr<T> object = std::move(s->object);
    const uint32_t slot = handle & 0xFFFFu;
    if (s->generation < kMaxGeneration) free_slots_.push_back(slot);
    return object;
  }

  std::vector<std::shared_ptr<T>> all() const {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<T>> out;
    for (const Slot& s : slots_)
      if (s.object) out.push_back(s.object);
    return out;
  }

  std::vector<std::pair<uint32_t, std::shared_ptr<T>>> all_with_handles() const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<uint32_t, std::shared_ptr<T>>> out;
    for (uint32_t slot = 0; slot < slots_.size(); ++slot)
      if (slots_[slot].object) out.emplace_back(handle_of(slot, slots_[slot].generation), slots_[slot].object);
    return out;
  }

  size_t size() const {
    std::lock_guard lock(mutex_);
    size_t n = 0;
    for (const Slot& s : slots_) n += s.object ? 1 : 0;
    return n;
  }

 private:
  static constexpr uint32_t kMaxSlots = 0x10000;
  static constexpr uint32_t kMaxGeneration = 0x3FFF;
  static constexpr uint32_t kMarkBits = 0xC0000000u;

  struct Slot {
    uint32_t generation = 0;
    std::shared_ptr<T> object;
  };

  uint32_t handle_of(uint32_t slot, uint32_t generation) const { return mark_ | (generation << 16) | slot; }

  const Slot* slot_of(uint32_t handle) const {
    if ((handle & kMarkBits) != mark_) return nullptr;
    const uint32_t slot = handle & 0xFFFFu;
    const uint32_t generation = (handle >> 16) & kMaxGeneration;
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    if (!s.object || s.generation != generation) return nullptr;
    return &s;
  }

  const uint32_t mark_;
  // Shared by every caller thread, guarded by mutex_.
  mutable std::mutex mutex_;
  std::vector<Slot> slots_;
  std::deque<uint32_t> free_slots_;
};

}  // namespace quillaudio
