#pragma once
// One internet stream: its network thread fills the byte ring, its decode thread
// fills the PCM ring, its device's audio thread plays it and notes events, the
// sync dispatcher calls its syncs. Held by shared_ptr from the handle table, the
// mixer, its own threads and queued events; freeing only cuts it loose.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/decode/decoder.h"
#include "platform/audio/events/call_gate.h"
#include "platform/audio/events/sync_dispatcher.h"
#include "platform/audio/events/sync_list.h"
#include "platform/audio/fx/effect.h"
#include "platform/audio/fx/effect_chain.h"
#include "platform/audio/include/quillaudio.h"
#include "platform/audio/net/source.h"
#include "platform/audio/output/mixer.h"
#include "platform/audio/output/pcm_ring.h"
#include "platform/audio/shift/shift_store.h"
#include "platform/audio/stream/start_rule.h"

namespace quillaudio {

struct StreamSetup {
  NetOptions net;
  DWORD flags = 0;
  DOWNLOADPROC* download_proc = nullptr;
  void* user = nullptr;
  int device = 0;
  int buffer_ms = 500;
  const FormatRegistry* formats = nullptr;
  bool follow_playlist_links = false;
  SyncDispatcher* dispatcher = nullptr;
  ShiftLimits shift;
  // Dispatcher thread: frees an auto-free stream that has ended; false when it was
  // freed already.
  std::function<bool(DWORD handle)> auto_free;
  // Frames the stream plays over and over in place of a station's (no network, no
  // decoder); empty for a station.
  std::shared_ptr<const std::vector<int16_t>> loop;
};

// Sound starts once this much audio is decoded (about 150 ms).
inline constexpr size_t kStartThresholdFrames = kOutputRate * 150 / 1000;
// A station without a head start sends its sound as it is due, in pieces as long as
// its pages (a second or so of Ogg): sound started on the first piece would run dry as
// each next one arrives. Once a second arrival has shown the station's pace
// (ArrivalPace), sound starts when what has come covers the longest wait seen so far
// with kStartCushionFrames to spare, and twice the lateness seen on top: a page of a
// second that came on time starts 60 ms after it came. A station whose pieces end
// inside pages (it writes so many bytes at a time) holds a page more than that
// (ArrivalPace::page_owed), since its next piece may bring one page more than any
// before; a page cut by a piece counts as sound of the piece that completes it. The
// spare bridges the device's period (20 ms, taken at once) and the jitter of a station
// on time; a buffer smaller than a piece counts no lateness. Before a second
// arrival, a head start shows as kHeadStartFrames decoded beyond the time the bytes
// took to come (when the buffer option holds that much): more than any page a station
// sends in one piece, so sound starts without waiting; so does a byte ring half full
// (a head start it paused for), and so does kLongestStartHold after the first audio (a
// station slow to send more) when what is decoded would outlast as long a wait again (or
// fills the buffer the buffer option gives, which nothing more can be decoded into): a
// station that writes a few seconds at a time (liquidsoap's harbor, 8 KB a write, three
// seconds of Ogg Vorbis) may bring its first second of sound long before the next
// piece. After running dry, sound resumes with a StallCushion in
// hand (less when the buffer option holds less), so that a marginal connection does
// not stall and resume many times a second.
inline constexpr size_t kStartCushionFrames = kOutputRate * 60 / 1000;
inline constexpr size_t kHeadStartFrames = kOutputRate * 2;
inline constexpr auto kLongestStartHold = std::chrono::milliseconds(1500);

class Stream : public MixSource,
               public SyncTarget,
               public std::enable_shared_from_this<Stream>,
               private SourceContext,
               private DecoderContext {
 public:
  explicit Stream(StreamSetup setup);
  ~Stream() override;

  // Starts the network and decode threads; at the process's exit they are stopped
  // and joined (StreamThreads).
  void start();
  // Blocks until the first audio is decoded (BASS_OK) or the stream failed
  // (its error code), at most until deadline_ms has passed (TIMEOUT).
  int wait_open(int deadline_ms);
  // Ends the opening with this error (BASS_Free of the device: INIT).
  void fail_open(int error_code);

  void set_handle(DWORD handle) { handle_ = handle; }
  DWORD handle() const { return handle_; }
  int device() const { return device_; }
  void set_device(int device) { device_ = device; }

  // The handle is dead: no procedure of the stream starts from now on, the threads
  // wind down.
  void mark_freed();
  bool freed() const { return freed_; }

  // Tries the connection again at once when it is lost (hold false), or ends it and
  // makes no other until called again with false (hold true).
  void reconnect(bool hold);
  // Milliseconds since the connection was lost; 0 while it is not.
  uint64_t off_air_ms() const;

  bool play(int* error);
  bool pause(int* error);
  DWORD state();
  // Milliseconds of audio kept, and how far what is heard lies behind the live point.
  void shift_info(uint64_t* kept_ms, uint64_t* behind_ms, bool* memory_only);
  // Moves what is heard to behind_ms behind the live point; false with the error.
  bool set_shift(uint64_t behind_ms, int* error);
  int64_t buffering_percent();
  void recent_frames(int16_t* out, size_t frames);
  void set_volume(float volume) { volume_ = volume; }
  float volume() const { return volume_; }
  HSYNC add_sync(DWORD type, SYNCPROC* proc, void* user) { return syncs_.add(type, proc, user); }
  // A copy of the tag, or nothing.
  std::optional<std::string> tag(DWORD type);
  // What the stream keeps of its bytes, for readers besides its decoder; it outlives
  // the stream while held.
  std::shared_ptr<const ShiftReader> shift_reader() const;
  struct ShiftPosition {
    uint64_t heard_us = 0;  // the media time of what the output plays now
    // The live point as BASS_ChannelGetShift counts it lies at span().live_us - lag_us.
    uint64_t lag_us = 0;
  };
  ShiftPosition shift_position();

  void add_effect(std::shared_ptr<Effect> effect, DWORD handle);
  // False when the stream has no effect of that handle.
  bool remove_effect(DWORD handle);
  std::vector<DWORD> effect_handles() const;

  // Any thread but the audio thread, holding no lock of the stream: hands the event to
  // the sync dispatcher, waiting while its queue is full; dropped once freed.
  void post_event(SyncEvent event);

  // MixSource (audio thread).
  void mix_into(int32_t* acc, size_t frames) override;
  // SyncTarget (dispatcher thread).
  void deliver(const SyncEvent& event) override;

  // Streams alive in the process, for leak checks.
  static int live_count();

 private:
  enum class Phase { Idle, Waiting, Playing, Stalled, Paused, Ended };
  enum class OpenState { Connecting, Open, Failed };

  // SourceContext and DecoderContext.
  ByteRing& ring() override { return ring_; }
  // Once the decoder has finished nothing reads the bytes any more: the download stops too.
  bool aborted() const override { return aborted_ || bytes_unwanted_; }
  void on_connected(const ResponseHeaders& headers) override;
  void on_refused(const ResponseHeaders& headers) override;
  void on_failed(int error_code) override { fail_open(error_code); }
  bool opened() const override;
  void on_air(bool on) override;
  bool take_retry() override { return retry_.exchange(false); }
  bool held() const override { return held_; }
  const FormatRegistry& formats() const override { return *setup_.formats; }
  std::string content_type() const override;
  void on_opened() override;
  bool append(const int16_t* frames, size_t count) override;
  void add_marker(MarkerKind kind, std::shared_ptr<const std::string> payload) override;
  void on_arrival(std::chrono::steady_clock::time_point when) override;
  void on_arrival_ended_inside_page(uint64_t page_frames) override;
  void on_finished() override;
  bool restart() override;

  void abort();
  void run_network();
  // The loop's thread: hands the loop's frames to the playback buffer until aborted.
  void run_loop();
  void flush_events_locked();
  void advance_locked(size_t frames_read, size_t frames_wanted);
  // Sound goes on from point, decoded afresh: what was decoded is dropped.
  void begin_move_locked(const ResyncPoint& point);
  // The media time of what the output plays now.
  uint64_t heard_us_locked() const;
  // How far what is heard lies behind the newest audio received when the stream plays
  // as it would unmoved and unpaused (its head start and its buffers): measured while
  // it does, kept from the moment it is paused or moved.
  uint64_t natural_lag_locked(const ShiftSpan& span);
  // A move was asked that the decoder has not started on: what it decodes is dropped.
  bool superseded_locked() const { return move_generation_ != decoder_generation_; }
  // Frames needed before sound starts (or resumes) in the present phase.
  size_t threshold_locked(StartClock::time_point now) const;
  // Sound may start (or resume) now.
  bool ready_locked(StartClock::time_point now) const;
  // A decoder that found the playback buffer full sleeps until this much of it is
  // free again, instead of waking for every block the output takes.
  size_t refill_frames() const { return std::max<size_t>(pcm_.capacity() / 4, 1); }

  const StreamSetup setup_;
  // Set once by the API caller that creates the stream; read by the dispatcher thread. No lock.
  std::atomic<DWORD> handle_{0};
  // Written by the API caller that moves the stream; read by any API caller. No lock.
  std::atomic<int> device_;
  // Set by any thread that fails, frees or aborts the stream; polled by the network and decode threads. No lock.
  std::atomic<bool> aborted_{false};
  // Set by the API caller that frees the stream; read by the audio thread and API callers. No lock.
  std::atomic<bool> freed_{false};
  // Set by the decode thread once it reads no more bytes; polled by the network thread. No lock.
  std::atomic<bool> bytes_unwanted_{false};
  // Set by API callers (reconnect), read and cleared by the network thread. No lock.
  std::atomic<bool> retry_{false};
  std::atomic<bool> held_{false};
  // Written by the network thread when the connection is lost (the steady clock's
  // count) and back (0); read by API callers. No lock.
  std::atomic<std::chrono::steady_clock::rep> off_air_since_{0};
  // Set by the decode thread when the first audio is decoded; read by the audio thread. No lock.
  std::atomic<std::chrono::steady_clock::rep> first_audio_{0};
  // Closed by any thread that frees or aborts the stream; passed by the dispatcher and
  // network threads right before each call of a procedure. Lock-free.
  CallGate callbacks_;
  // Written by the API caller; read by the audio thread while mixing. No lock.
  std::atomic<float> volume_{1.0f};
  // The time shift; shared with readers besides the decoder (a recording), which
  // may outlive the stream. Locks itself.
  const std::shared_ptr<ShiftStore> store_;
  ByteRing ring_;
  SyncList syncs_;

  // Opening, guarded by open_mutex_.
  mutable std::mutex open_mutex_;
  std::condition_variable open_cv_;
  OpenState open_state_ = OpenState::Connecting;
  int open_error_ = BASS_OK;

  // Answer of the first connection, written by the network thread, guarded by info_mutex_.
  mutable std::mutex info_mutex_;
  std::optional<ResponseHeaders> headers_;

  // Playback: decode thread writes, audio thread reads (try-lock only), API callers
  // query; guarded by play_mutex_.
  std::mutex play_mutex_;
  std::condition_variable space_cv_;
  PcmRing pcm_;
  std::deque<Marker> markers_;  // on the PCM timeline, not yet heard
  std::array<std::shared_ptr<const std::string>, kMarkerKinds> heard_{};
  Phase phase_ = Phase::Idle;
  bool decode_finished_ = false;
  ArrivalPace pace_;
  StallCushion cushion_;
  std::vector<SyncEvent> pending_;
  // What a paused stream goes back to.
  Phase resume_phase_ = Phase::Waiting;
  // Sound starts afresh after a move: as soon as the decoder has filled the buffer
  // from what is kept.
  bool moved_ = false;
  // The point a move asked for, until the decode thread starts on it.
  std::optional<ResyncPoint> pending_move_;
  // Raised by each move (API callers); the move the decoder works for (decode thread).
  uint64_t move_generation_ = 0;
  uint64_t decoder_generation_ = 0;
  // The media time of PCM frame anchor_frame_ (the first decoded since the last move).
  uint64_t anchor_frame_ = 0;
  uint64_t anchor_us_ = 0;
  // Not paused or moved since it opened or was moved to the live point; the lag then.
  bool live_ = true;
  uint64_t natural_lag_us_ = 0;
  std::array<int16_t, kMaxMixFrames * kFrameSamples> scratch_{};

  // The effect chain, guarded by fx_mutex_.
  mutable std::mutex fx_mutex_;
  std::vector<std::pair<std::shared_ptr<Effect>, DWORD>> effects_;
  // Raised by API callers after each change of effects_; read by the decode thread. No lock.
  std::atomic<uint64_t> effects_version_{0};
  // The effects' DSP state and the chain it last read, decode thread only: the chain
  // is read again only when effects_version_ has moved on.
  EffectChain fx_chain_;
  std::vector<std::shared_ptr<Effect>> chain_;
  uint64_t chain_version_ = 0;
  std::vector<std::shared_ptr<Effect>> effect_chain() const;
};

}  // namespace quillaudio
