#include "platform/audio/stream/stream.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/net/station_source.h"
#include "platform/audio/stream/stream_threads.h"

namespace quillaudio {

namespace {

constexpr size_t kHistoryFrames = 8192;
constexpr size_t kPendingEvents = 64;
// Tries, 10 ms apart, to hand an event of another thread to a full dispatcher queue.
constexpr int kPostAttempts = 500;
std::atomic<int> g_live_streams{0};

size_t pcm_capacity(int buffer_ms) {
  // A request for 100 ms is raised to 300, and the 150 ms start threshold comes on top, so the
  // ring holds 450 ms.
  const int ms = std::clamp(buffer_ms, 300, 10000);
  return static_cast<size_t>(kOutputRate) * static_cast<size_t>(ms) / 1000 + kStartThresholdFrames;
}

DWORD sync_type_of(const SyncEvent& event) {
  switch (event.type) {
    case SyncEvent::Type::Stall:
    case SyncEvent::Type::Resume:
      return BASS_SYNC_STALL;
    case SyncEvent::Type::End:
      return BASS_SYNC_END;
    case SyncEvent::Type::RecordFile:
      return BASS_SYNC_RECORD_FILE;
    case SyncEvent::Type::RecordEnd:
      return BASS_SYNC_RECORD_END;
    case SyncEvent::Type::Clipped:
      return BASS_SYNC_SHIFT_CLIPPED;
    case SyncEvent::Type::Reconnect:
      return BASS_SYNC_RECONNECT;
    case SyncEvent::Type::Marker:
      break;
  }
  switch (event.kind) {
    case MarkerKind::Meta:
      return BASS_SYNC_META;
    case MarkerKind::OggComments:
      return BASS_SYNC_OGG_CHANGE;
    case MarkerKind::HlsSegment:
      return BASS_SYNC_HLS_SEGMENT;
  }
  return 0;
}

}  // namespace

Stream::Stream(StreamSetup setup)
    : setup_(std::move(setup)),
      device_(setup_.device),
      store_(std::make_shared<ShiftStore>(setup_.shift)),
      ring_(store_),
      pcm_(pcm_capacity(setup_.buffer_ms), kHistoryFrames) {
  // Room enough that queuing events on the audio callback does not allocate.
  pending_.reserve(kPendingEvents);
  ++g_live_streams;
}

Stream::~Stream() {
  --g_live_streams;
}

int Stream::live_count() {
  return g_live_streams.load();
}

void Stream::start() {
  std::shared_ptr<Stream> self = shared_from_this();
  // At exit a stream still open is as good as freed.
  auto stop = [weak = weak_from_this()] {
    if (const std::shared_ptr<Stream> stream = weak.lock()) stream->mark_freed();
  };
  if (setup_.loop) {
    StreamThreads::get().start(
        "quill-loop", [self] { self->run_loop(); }, stop);
    return;
  }
  StreamThreads::get().start(
      "quill-network", [self] { self->run_network(); }, stop);
  StreamThreads::get().start(
      "quill-decode", [self] { run_decoder(*self); }, stop);
}

void Stream::run_network() {
  std::unique_ptr<Source> source = make_station_source({setup_.net, setup_.follow_playlist_links}, *setup_.formats);
  source->run(*this);
  ring_.close();
  // A null block of length 0 marks the end of the download; after an abort the gate is closed and
  // the call is left out.
  if (setup_.download_proc && callbacks_.pass()) setup_.download_proc(nullptr, 0, setup_.user);
}

void Stream::run_loop() {
  // No bytes come: sound starts as soon as the start threshold is in the buffer.
  ring_.close();
  on_opened();
  const std::vector<int16_t>& frames = *setup_.loop;
  const size_t count = frames.size() / kFrameSamples;
  size_t at = 0;
  while (!aborted_) {
    const size_t n = std::min(kMaxMixFrames, count - at);
    if (!append(frames.data() + at * kFrameSamples, n)) return;
    at = (at + n) % count;
  }
}

int Stream::wait_open(int deadline_ms) {
  std::unique_lock lock(open_mutex_);
  const bool decided = open_cv_.wait_for(lock, std::chrono::milliseconds(deadline_ms),
                                         [&] { return open_state_ != OpenState::Connecting; });
  if (!decided) {
    // Recorded under the lock, so audio decoded just after the deadline cannot turn the stream
    // Open once the caller has been given the error.
    open_state_ = OpenState::Failed;
    open_error_ = BASS_ERROR_TIMEOUT;
  }
  const int result = open_state_ == OpenState::Open ? BASS_OK : open_error_;
  lock.unlock();
  if (result != BASS_OK) abort();
  return result;
}

void Stream::fail_open(int error_code) {
  {
    std::lock_guard lock(open_mutex_);
    // The first verdict stands: an error after opening leaves the state as it is, though abort()
    // still runs.
    if (open_state_ == OpenState::Connecting) {
      open_state_ = OpenState::Failed;
      open_error_ = error_code;
    }
  }
  open_cv_.notify_all();
  abort();
}

void Stream::on_opened() {
  // Kept as raw clock ticks so that it fits an atomic; 0 means that no audio has been decoded yet.
  first_audio_ = std::chrono::steady_clock::now().time_since_epoch().count();
  {
    std::lock_guard lock(open_mutex_);
    if (open_state_ == OpenState::Connecting) open_state_ = OpenState::Open;
  }
  open_cv_.notify_all();
}

bool Stream::opened() const {
  std::lock_guard lock(open_mutex_);
  return open_state_ == OpenState::Open;
}

// Takes play_mutex_ for a moment, so it must not be called with that mutex held.
void Stream::abort() {
  callbacks_.close();
  aborted_ = true;
  ring_.abort();
  { std::lock_guard lock(play_mutex_); }  // a waiting decoder sees the flag after this
  // append() tests aborted_ and goes to sleep under play_mutex_. Having passed through that mutex,
  // this notification cannot fall between the two and be lost.
  space_cv_.notify_all();
  open_cv_.notify_all();
}

void Stream::mark_freed() {
  freed_ = true;
  abort();
}

void Stream::on_connected(const ResponseHeaders& headers) {
  {
    std::lock_guard lock(info_mutex_);
    if (headers_) return;  // a reconnection: the first answer's headers stay
    headers_ = headers;
  }
  // Bytes the time shift finds no framing in are timed at the bit rate announced.
  if (const std::optional<std::string> kbps = headers.value("icy-br")) {
    const long value = std::strtol(kbps->c_str(), nullptr, 10);
    if (value > 0 && value <= 100000) store_->set_byte_rate(static_cast<uint32_t>(value) * 125);
  }
  if (!setup_.download_proc || !(setup_.flags & BASS_STREAM_STATUS)) return;
  const std::string block = headers.block();
  if (callbacks_.pass()) setup_.download_proc(block.data(), 0, setup_.user);
}

void Stream::on_refused(const ResponseHeaders& headers) {
  // Only while opening, where it tells why the open fails; a reconnection's refusal is
  // the station off the air, which BASS_SYNC_RECONNECT says.
  if (opened() || !setup_.download_proc || !(setup_.flags & BASS_STREAM_STATUS)) return;
  const std::string block = headers.block();
  if (callbacks_.pass()) setup_.download_proc(block.data(), 0, setup_.user);
}

void Stream::on_air(bool on) {
  off_air_since_ =
      on ? 0 : std::max<std::chrono::steady_clock::rep>(std::chrono::steady_clock::now().time_since_epoch().count(), 1);
  post_event(SyncEvent{SyncEvent::Type::Reconnect, MarkerKind::Meta, on ? 1u : 0u});
}

void Stream::reconnect(bool hold) {
  held_ = hold;
  if (!hold) retry_ = true;
  ring_.wake_writer();
}

uint64_t Stream::off_air_ms() const {
  const auto since = off_air_since_.load();
  if (since == 0) return 0;
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto off = now - std::chrono::steady_clock::duration(since);
  return static_cast<uint64_t>(
      std::max<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(off).count(), 0));
}

std::string Stream::content_type() const {
  std::lock_guard lock(info_mutex_);
  return headers_ ? headers_->media_type() : std::string();
}

bool Stream::append(const int16_t* frames, size_t count) {
  if (const uint64_t version = effects_version_.load(); version != chain_version_) {
    chain_ = effect_chain();
    chain_version_ = version;
  }
  frames = fx_chain_.run(chain_, frames, count);
  std::unique_lock lock(play_mutex_);
  while (count > 0) {
    if (pcm_.space() < count)
      space_cv_.wait(lock, [&] { return aborted_.load() || superseded_locked() || pcm_.space() >= refill_frames(); });
    if (aborted_ || superseded_locked()) return false;
    const size_t n = pcm_.write(frames, count);
    frames += n * kOutputChannels;
    count -= n;
  }
  return true;
}

void Stream::add_marker(MarkerKind kind, std::shared_ptr<const std::string> payload) {
  std::lock_guard lock(play_mutex_);
  if (superseded_locked()) return;
  markers_.push_back(Marker{kind, pcm_.written(), std::move(payload)});
}

void Stream::on_arrival(StartClock::time_point when) {
  std::lock_guard lock(play_mutex_);
  if (superseded_locked()) return;
  pace_.arrived(when, pcm_.written());
}

void Stream::on_arrival_ended_inside_page(uint64_t page_frames) {
  std::lock_guard lock(play_mutex_);
  if (superseded_locked()) return;
  pace_.ended_inside_page(page_frames);
}

void Stream::on_finished() {
  {
    std::lock_guard lock(play_mutex_);
    decode_finished_ = true;
  }
  // Set before the wake-up, so the network thread finds aborted() true when it looks.
  bytes_unwanted_ = true;
  ring_.wake_writer();
}

bool Stream::play(int* error) {
  std::unique_lock lock(play_mutex_);
  if (phase_ == Phase::Ended) {
    *error = BASS_ERROR_ENDED;
    return false;
  }
  if (phase_ == Phase::Idle) phase_ = Phase::Waiting;
  if (phase_ != Phase::Paused) return true;
  phase_ = resume_phase_;
  // A pause longer than the time shift: what was to be heard next is gone, and sound
  // goes on from the oldest point kept.
  const ShiftSpan span = store_->span();
  const uint64_t heard = heard_us_locked();
  if (heard >= span.oldest_us || decode_finished_) return true;
  const std::optional<ResyncPoint> oldest = store_->resync_before(span.oldest);
  if (!oldest) return true;
  natural_lag_locked(span);
  live_ = false;
  pending_.push_back(
      SyncEvent{SyncEvent::Type::Clipped, MarkerKind::Meta,
                static_cast<uint32_t>(std::min<uint64_t>((oldest->media_us - heard) / 1000, UINT32_MAX))});
  begin_move_locked(*oldest);
  lock.unlock();
  space_cv_.notify_all();  // a decoder waiting for room starts afresh
  return true;
}

DWORD Stream::state() {
  if (freed_) return BASS_ACTIVE_STOPPED;
  std::lock_guard lock(play_mutex_);
  switch (phase_) {
    case Phase::Playing:
      return BASS_ACTIVE_PLAYING;
    case Phase::Waiting:
    case Phase::Stalled:
      return BASS_ACTIVE_STALLED;
    case Phase::Paused:
      return BASS_ACTIVE_PAUSED;
    default:
      return BASS_ACTIVE_STOPPED;
  }
}

int64_t Stream::buffering_percent() {
  std::lock_guard lock(play_mutex_);
  if (phase_ == Phase::Playing || phase_ == Phase::Paused || phase_ == Phase::Ended || decode_finished_) return 0;
  const size_t have = pcm_.buffered();
  const size_t threshold = threshold_locked(StartClock::now());
  if (have >= threshold) return 0;
  const size_t missing = threshold - have;
  return static_cast<int64_t>((missing * 100 + threshold - 1) / threshold);
}

size_t Stream::threshold_locked(StartClock::time_point now) const {
  if (phase_ != Phase::Stalled && !pace_.known()) return kStartThresholdFrames;
  const size_t cushion = phase_ == Phase::Stalled ? cushion_.frames(now) : kStartCushionFrames;
  const size_t wanted = cushion + static_cast<size_t>(pace_.shortfall(now, pcm_.written()));
  // The ring holds the buffer option's worth on top of the start threshold.
  return std::max(kStartThresholdFrames, std::min(wanted, pcm_.capacity() - kStartThresholdFrames));
}

bool Stream::ready_locked(StartClock::time_point now) const {
  const size_t have = pcm_.buffered();
  if (have < kStartThresholdFrames) return false;
  if (phase_ == Phase::Stalled) return have >= threshold_locked(now);
  // After a move the decoder reads what is kept as fast as it decodes: sound starts
  // once it has filled the buffer, unless it reaches the live point first.
  if (moved_ && ring_.filled() > 0) return pcm_.space() < refill_frames();
  if (ring_.closed() || ring_.filled() >= ring_.capacity() / 2) return true;
  // A buffer (the buffer option's) smaller than a piece of the station's is full
  // before the piece is decoded: its lateness is not measured then.
  if (pace_.known())
    return pace_.covers(now, pcm_.written(), static_cast<int64_t>(kStartCushionFrames),
                        pcm_.space() < kStartThresholdFrames);
  const StartClock::time_point first_audio{StartClock::duration(first_audio_.load())};
  return pace_.lead(now, pcm_.written()) >= static_cast<int64_t>(kHeadStartFrames) ||
         (now >= first_audio + kLongestStartHold &&
          (have >= static_cast<size_t>(frames_in(kLongestStartHold)) || pcm_.space() < refill_frames()));
}

void Stream::recent_frames(int16_t* out, size_t frames) {
  std::lock_guard lock(play_mutex_);
  pcm_.copy_recent(out, frames);
}

std::shared_ptr<const ShiftReader> Stream::shift_reader() const {
  return store_;
}

std::optional<std::string> Stream::tag(DWORD type) {
  if (type == BASS_TAG_ICY || type == BASS_TAG_HTTP) {
    std::lock_guard lock(info_mutex_);
    // The first answer is either ICY or plain HTTP, so just one of these two tags is available.
    if (!headers_ || headers_->icy != (type == BASS_TAG_ICY)) return std::nullopt;
    return headers_->block();
  }
  MarkerKind kind;
  if (type == BASS_TAG_META)
    kind = MarkerKind::Meta;
  else if (type == BASS_TAG_OGG)
    kind = MarkerKind::OggComments;
  else if (type == BASS_TAG_HLS_EXTINF)
    kind = MarkerKind::HlsSegment;
  else
    return std::nullopt;
  std::lock_guard lock(play_mutex_);
  std::shared_ptr<const std::string> value = heard_[static_cast<int>(kind)];
  // Markers the output has reached but not yet stepped over (the very first one).
  for (const Marker& m : markers_) {
    if (m.position > pcm_.read()) break;
    if (m.kind == kind) value = m.payload;
  }
  if (!value) return std::nullopt;
  return *value;
}

void Stream::add_effect(std::shared_ptr<Effect> effect, DWORD handle) {
  std::lock_guard lock(fx_mutex_);
  effects_.emplace_back(std::move(effect), handle);
  // Higher priorities run first; the stable sort keeps effects of equal priority in the order they
  // were added.
  std::stable_sort(effects_.begin(), effects_.end(),
                   [](const auto& a, const auto& b) { return a.first->priority() > b.first->priority(); });
  ++effects_version_;
}

bool Stream::remove_effect(DWORD handle) {
  std::lock_guard lock(fx_mutex_);
  if (std::erase_if(effects_, [&](const auto& e) { return e.second == handle; }) == 0) return false;
  ++effects_version_;
  return true;
}

std::vector<std::shared_ptr<Effect>> Stream::effect_chain() const {
  std::lock_guard lock(fx_mutex_);
  std::vector<std::shared_ptr<Effect>> out;
  for (const auto& e : effects_) out.push_back(e.first);
  return out;
}

std::vector<DWORD> Stream::effect_handles() const {
  std::lock_guard lock(fx_mutex_);
  std::vector<DWORD> out;
  for (const auto& e : effects_) out.push_back(e.second);
  return out;
}

void Stream::post_event(SyncEvent event) {
  if (!setup_.dispatcher) return;
  std::vector<SyncEvent> events{event};
  // The queue is full only while the dispatcher is inside a slow procedure.
  for (int attempt = 0; attempt < kPostAttempts && !events.empty() && !freed_; ++attempt) {
    setup_.dispatcher->try_post(shared_from_this(), events);
    if (!events.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void Stream::flush_events_locked() {
  if (pending_.empty() || !setup_.dispatcher) return;
  setup_.dispatcher->try_post(shared_from_this(), pending_);
}

void Stream::advance_locked(size_t frames_read, size_t frames_wanted) {
  while (!markers_.empty() && markers_.front().position <= pcm_.read()) {
    Marker& m = markers_.front();
    heard_[static_cast<int>(m.kind)] = std::move(m.payload);
    pending_.push_back(SyncEvent{SyncEvent::Type::Marker, m.kind});
    markers_.pop_front();
  }
  if (frames_read == frames_wanted) return;
  if (decode_finished_ && pcm_.buffered() == 0) {
    phase_ = Phase::Ended;
    pending_.push_back(SyncEvent{SyncEvent::Type::End});
  } else {
    phase_ = Phase::Stalled;
    cushion_.stalled(StartClock::now());
    // The station's pace is measured afresh from the next arrival: the waits before the
    // stall say nothing of what is in hand after it.
    pace_ = ArrivalPace{};
    pending_.push_back(SyncEvent{SyncEvent::Type::Stall});
  }
}

void Stream::mix_into(int32_t* acc, size_t frames) {
  std::unique_lock lock(play_mutex_, std::try_to_lock);
  for (int attempt = 0; attempt < 3 && !lock.owns_lock(); ++attempt) {
    std::this_thread::yield();
    lock.try_lock();
  }
  if (!lock.owns_lock()) return;
  flush_events_locked();
  if (phase_ == Phase::Idle || phase_ == Phase::Paused || phase_ == Phase::Ended || freed_) return;
  if (phase_ == Phase::Waiting || phase_ == Phase::Stalled) {
    const size_t have = pcm_.buffered();
    if (decode_finished_ && have == 0) {
      phase_ = Phase::Ended;
      pending_.push_back(SyncEvent{SyncEvent::Type::End});
      flush_events_locked();
      return;
    }
    const StartClock::time_point now = StartClock::now();
    if (!decode_finished_ && !ready_locked(now)) return;
    if (phase_ == Phase::Stalled) {
      cushion_.resumed(now);
      pending_.push_back(SyncEvent{SyncEvent::Type::Resume});
    }
    phase_ = Phase::Playing;
    moved_ = false;
  }
  const size_t wanted = std::min(frames, kMaxMixFrames);
  const size_t n = pcm_.read(scratch_.data(), wanted);
  const float volume = volume_;
  for (size_t i = 0; i < n * kOutputChannels; ++i)
    acc[i] += static_cast<int32_t>(static_cast<float>(scratch_[i]) * volume);
  advance_locked(n, wanted);
  flush_events_locked();
  const bool refill = pcm_.space() >= refill_frames();
  lock.unlock();
  if (refill) space_cv_.notify_one();
}

void Stream::deliver(const SyncEvent& event) {
  if (!callbacks_.pass()) return;
  const DWORD handle = handle_;
  const DWORD data = event.type == SyncEvent::Type::Resume ? 1 : event.data;
  const std::vector<SyncEntry> entries = syncs_.of_type(sync_type_of(event));
  const bool auto_free =
      event.type == SyncEvent::Type::End && (setup_.flags & BASS_STREAM_AUTOFREE) && setup_.auto_free;
  if (auto_free) {
    // The END of an auto-free stream is delivered while the engine frees it: its
    // procedures run although the gate is closed now, unless someone else freed the
    // stream first (then their BASS_StreamFree returned TRUE and nothing may start).
    if (!setup_.auto_free(handle)) return;
    for (const SyncEntry& entry : entries) entry.proc(entry.handle, handle, data, entry.user);
    return;
  }
  // Each procedure passes the gate itself, right before it is called: one that blocks
  // may see its stream freed meanwhile, and the ones after it must not start then.
  for (const SyncEntry& entry : entries) {
    if (!callbacks_.pass()) return;
    entry.proc(entry.handle, handle, data, entry.user);
  }
}

}  // namespace quillaudio
