#pragma once
// Lets through only the Ogg pages a decoder can use. A listener who joins a chained
// station between two titles may get the header pages of one link and then data pages
// of another link whose beginning it never saw, until the next link begins: pages of a
// bitstream without a beginning page are dropped, and header pages are held back until
// their bitstream's first data page comes, so that headers followed by another link's
// beginning (a link that never sent sound) are dropped too. Bytes that are not Ogg
// pages pass unchanged; so does everything once the input is known not to be Ogg.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace quillaudio {

// Decode thread only.
class OggPageGate {
 public:
  // Header pages held back beyond this are let through as they are.
  static constexpr size_t kMostHeld = 256 * 1024;

  // Bytes read from the stream, in order from its first byte.
  void feed(std::span<const uint8_t> bytes);
  // Moves up to out.size() bytes that passed into out; returns the count.
  size_t take(std::span<uint8_t> out);
  bool has_output() const { return out_pos_ < out_.size(); }
  // The bytes fed so far end inside an Ogg page.
  bool inside_page() const { return !passing_ && !buffer_.empty(); }
  // The bytes of the page begun but not yet complete (0 when not inside one).
  size_t page_begun() const { return inside_page() ? buffer_.size() : 0; }
  // The input ended: what is still buffered passes, held pages are dropped.
  void finish();
  // The input is not Ogg: everything passes from now on.
  void stop();

  // The input offset of the byte that is at position in the output. Positions asked
  // for never go back: what lies before one is forgotten.
  uint64_t input_offset(uint64_t position);
  // The input offset of the first byte that passed; none before one has. Bytes before
  // it were pages nothing could decode: their arrival tells nothing of the sound's.
  std::optional<uint64_t> first_passed() const { return first_passed_; }

 private:
  enum class State { Held, Open };
  struct Drop {
    uint64_t output;   // output offset where bytes went missing
    uint64_t dropped;  // input bytes dropped before it, in all
  };

  // The page at the front of buffer_, or 0 when more bytes are needed.
  size_t page_size() const;
  // from: the input offset of the first byte.
  void on_page(std::span<const uint8_t> page, uint64_t from);
  void hold(std::span<const uint8_t> page, uint64_t from);
  void pass(std::span<const uint8_t> bytes, uint64_t from);
  void drop(size_t bytes);
  void release_held();
  void drop_held();

  bool decided_ = false;
  bool passing_ = false;         // not Ogg: all bytes pass
  std::vector<uint8_t> buffer_;  // input not yet looked at
  std::vector<uint8_t> out_;
  size_t out_pos_ = 0;
  uint64_t output_total_ = 0;
  uint64_t dropped_total_ = 0;
  std::optional<uint64_t> first_passed_;
  uint64_t fed_ = 0;        // input bytes fed so far
  uint64_t held_from_ = 0;  // the input offset of held_'s first byte
  std::deque<Drop> drops_;
  std::unordered_map<uint32_t, State> streams_;
  std::vector<uint8_t> held_;
  bool held_headers_ = false;  // a held bitstream has pages past its beginning page
};

}  // namespace quillaudio
