// The stream, channel and effect calls.

#include <cmath>
#include <memory>

#include "platform/audio/api/engine.h"
#include "platform/audio/api/error_state.h"
#include "platform/audio/api/tag_buffer.h"
#include "platform/audio/api/text_args.h"
#include "platform/audio/base/output_format.h"
#include "platform/audio/include/quillaudio.h"
#include "platform/audio/net/url_resolve.h"

using namespace quillaudio;

namespace {

// Turns the exported stream, channel and effect calls into work on the engine's objects. A call
// first resolves its handle through live_stream or live_effect, which set the error themselves, so
// the caller returns its failure value without calling fail again. It then checks its arguments,
// passes the work to the stream, effect or engine, and reports through ok or fail. The two create
// calls check the thread's device instead, fill a setup from base_setup and finish in open_stream.
// This constant is the failure value of calls that return a DWORD, where 0 can be a real answer.
constexpr DWORD kFailed = static_cast<DWORD>(-1);

// The live stream of a handle, or null with HANDLE set.
std::shared_ptr<Stream> live_stream(DWORD handle) {
  // The shared pointer keeps the stream object in being for the whole call, even if another thread
  // frees the handle meanwhile. freed() is asked as well because such a stream can still be
  // reached by its handle.
  std::shared_ptr<Stream> stream = Engine::get().streams.find(handle);
  if (!stream || stream->freed()) {
    set_error(BASS_ERROR_HANDLE);
    return nullptr;
  }
  return stream;
}

// The effect of a handle while its stream lives, or null with HANDLE set.
std::shared_ptr<Effect> live_effect(HFX handle) {
  std::shared_ptr<EffectEntry> entry = Engine::get().effects.find(handle);
  // The entry refers to its stream weakly, so an effect handle can outlast the stream. A missing
  // entry gives a null stream too, which is why entry can be used unchecked at the end.
  std::shared_ptr<Stream> stream = entry ? entry->stream.lock() : nullptr;
  if (!stream || stream->freed()) {
    set_error(BASS_ERROR_HANDLE);
    return nullptr;
  }
  return entry->effect;
}

// What every stream starts with: the engine's settings for the device the thread uses.
StreamSetup base_setup(Engine& e, int device, DWORD flags) {
  // Numbers are copied, so the setup keeps the values of this moment. formats and dispatcher are
  // passed by address and must outlive the stream that uses them.
  StreamSetup setup;
  setup.net.timeout_ms = e.timeout_ms;
  setup.flags = flags;
  setup.device = device;
  setup.buffer_ms = e.buffer_ms;
  setup.formats = &e.formats;
  setup.dispatcher = &e.dispatcher;
  setup.shift = e.shift_limits();
  return setup;
}

// The common end of both create calls: a zero handle means failure, and the code that
// create_stream left in error becomes the caller's error.
HSTREAM open_stream(Engine& e, StreamSetup setup) {
  int error = BASS_OK;
  const HSTREAM handle = e.create_stream(std::move(setup), &error);
  if (!handle) return fail(error, HSTREAM{0});
  return ok(handle);
}

}  // namespace

extern "C" {

HSTREAM BASS_StreamCreateURL(const void* url, DWORD, DWORD flags, DOWNLOADPROC* proc, void* user) {
  Engine& e = Engine::get();
  const std::string address = text_argument(url, flags);
  const int device = e.thread_device();
  // The device is checked before the address, so with both wrong the caller sees INIT, not
  // FILEOPEN.
  if (device < 0 || !e.device_open(device)) return fail(BASS_ERROR_INIT, HSTREAM{0});
  if (!is_http_url(address)) return fail(BASS_ERROR_FILEOPEN, HSTREAM{0});
  StreamSetup setup = base_setup(e, device, flags);
  setup.net.url = address;
  setup.net.proxy = e.proxy();
  setup.download_proc = proc;
  setup.user = user;
  setup.follow_playlist_links = e.net_playlist != 0;
  // Lets the stream be freed by handle through the engine, the same way BASS_StreamFree does it.
  // Loop streams are not given this call.
  setup.auto_free = [](DWORD handle) { return Engine::get().free_stream(handle); };
  return open_stream(e, std::move(setup));
}

HSTREAM BASS_StreamCreateLoop(const void* frames, DWORD length, DWORD flags) {
  Engine& e = Engine::get();
  const int device = e.thread_device();
  if (device < 0 || !e.device_open(device)) return fail(BASS_ERROR_INIT, HSTREAM{0});
  // Only whole frames are taken; a length that ends inside a frame is refused, not rounded down.
  if (!frames || length == 0 || length % kFrameBytes != 0) return fail(BASS_ERROR_ILLPARAM, HSTREAM{0});
  const auto* samples = static_cast<const int16_t*>(frames);
  StreamSetup setup = base_setup(e, device, flags);
  // The samples are copied, so the caller may release its buffer after the call. length counts
  // bytes: 8 bytes become 4 values of int16_t.
  setup.loop = std::make_shared<const std::vector<int16_t>>(samples, samples + length / sizeof(int16_t));
  return open_stream(e, std::move(setup));
}

BOOL BASS_StreamFree(HSTREAM handle) {
  // No live_stream here: free_stream does the lookup itself, and its false result becomes the
  // HANDLE error.
  if (!Engine::get().free_stream(handle)) return fail(BASS_ERROR_HANDLE, FALSE);
  return ok(TRUE);
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL) {
  auto stream = live_stream(handle);
  if (!stream) return FALSE;
  int error = BASS_OK;
  if (!stream->play(&error)) return fail(error, FALSE);
  return ok(TRUE);
}

BOOL BASS_ChannelPause(DWORD handle) {
  auto stream = live_stream(handle);
  if (!stream) return FALSE;
  int error = BASS_OK;
  if (!stream->pause(&error)) return fail(error, FALSE);
  return ok(TRUE);
}

BOOL BASS_ChannelGetShift(DWORD handle, BASS_SHIFTINFO* info) {
  auto stream = live_stream(handle);
  if (!stream) return FALSE;
  if (!info) return fail(BASS_ERROR_ILLPARAM, FALSE);
  bool memory_only = false;
  // The times are written straight into the caller's struct, so info has to be checked before
  // this.
  stream->shift_info(&info->kept_ms, &info->behind_ms, &memory_only);
  info->flags = memory_only ? BASS_SHIFT_MEMORY_ONLY : 0;
  return ok(TRUE);
}

BOOL BASS_ChannelSetShift(DWORD handle, QWORD behind_ms) {
  auto stream = live_stream(handle);
  if (!stream) return FALSE;
  int error = BASS_OK;
  if (!stream->set_shift(behind_ms, &error)) return fail(error, FALSE);
  return ok(TRUE);
}

DWORD BASS_ChannelIsActive(DWORD handle) {
  auto stream = live_stream(handle);
  // An unknown or freed handle reads as stopped, with HANDLE as the error code.
  if (!stream) return BASS_ACTIVE_STOPPED;
  return ok(stream->state());
}

HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD, SYNCPROC* proc, void* user) {
  auto stream = live_stream(handle);
  if (!stream) return 0;
  // The type must equal one of these values exactly; a type with further bits set ends in default
  // and is refused.
  switch (type) {
    case BASS_SYNC_META:
    case BASS_SYNC_OGG_CHANGE:
    case BASS_SYNC_HLS_SEGMENT:
    case BASS_SYNC_STALL:
    case BASS_SYNC_END:
    case BASS_SYNC_RECORD_FILE:
    case BASS_SYNC_RECORD_END:
    case BASS_SYNC_SHIFT_CLIPPED:
    case BASS_SYNC_RECONNECT:
      break;
    default:
      return fail(BASS_ERROR_ILLTYPE, HSYNC{0});
  }
  if (!proc) return fail(BASS_ERROR_ILLPARAM, HSYNC{0});
  return ok(stream->add_sync(type, proc, user));
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value) {
  auto stream = live_stream(handle);
  if (!stream) return FALSE;
  if (attrib != BASS_ATTRIB_VOL) return fail(BASS_ERROR_ILLTYPE, FALSE);
  // NaN compares false with everything, so value < 0 alone would let it through. There is no upper
  // limit here: 2.0 is passed on as it is.
  if (!std::isfinite(value) || value < 0.0f) return fail(BASS_ERROR_ILLPARAM, FALSE);
  stream->set_volume(value);
  return ok(TRUE);
}

BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value) {
  auto stream = live_stream(handle);
  if (!stream) return FALSE;
  if (attrib != BASS_ATTRIB_VOL) return fail(BASS_ERROR_ILLTYPE, FALSE);
  if (!value) return fail(BASS_ERROR_ILLPARAM, FALSE);
  *value = stream->volume();
  return ok(TRUE);
}

BOOL BASS_ChannelSetDevice(DWORD handle, DWORD device) {
  if (!live_stream(handle)) return FALSE;
  // Checked before the cast to int, where a value such as 0xFFFFFFFF would turn into -1.
  if (device > 0xFFFF) return fail(BASS_ERROR_DEVICE, FALSE);
  const int code = Engine::get().move_stream(handle, static_cast<int>(device));
  if (code != BASS_OK) return fail(code, FALSE);
  return ok(TRUE);
}

DWORD BASS_ChannelGetDevice(DWORD handle) {
  auto stream = live_stream(handle);
  if (!stream) return kFailed;
  return ok(static_cast<DWORD>(stream->device()));
}

const char* BASS_ChannelGetTags(DWORD handle, DWORD tags) {
  auto stream = live_stream(handle);
  if (!stream) return nullptr;
  switch (tags) {
    case BASS_TAG_ICY:
    case BASS_TAG_HTTP:
    case BASS_TAG_META:
    case BASS_TAG_OGG:
    case BASS_TAG_HLS_EXTINF:
      break;
    default:
      return fail(BASS_ERROR_ILLTYPE, static_cast<const char*>(nullptr));
  }
  std::optional<std::string> text = stream->tag(tags);
  if (!text) return fail(BASS_ERROR_NOTAVAIL, static_cast<const char*>(nullptr));
  // The returned text belongs to the calling thread's copy for this tag type. Asking for another
  // type leaves it valid; asking for the same type again on this thread does not.
  return ok(keep_tag(tags, std::move(*text)));
}

QWORD BASS_StreamGetFilePosition(DWORD handle, DWORD mode) {
  // The 64-bit all-ones value, not kFailed, which would widen to 4294967295 and look like a
  // position.
  constexpr QWORD kFailedPosition = static_cast<QWORD>(-1);
  auto stream = live_stream(handle);
  if (!stream) return kFailedPosition;
  if (mode == BASS_FILEPOS_OFFAIR) return ok(static_cast<QWORD>(stream->off_air_ms()));
  if (mode != BASS_FILEPOS_BUFFERING) return fail(BASS_ERROR_ILLTYPE, kFailedPosition);
  return ok(static_cast<QWORD>(stream->buffering_percent()));
}

BOOL BASS_StreamReconnect(HSTREAM handle, DWORD mode) {
  auto stream = live_stream(handle);
  if (!stream) return FALSE;
  // Any other mode is refused here because the next step reduces the mode to hold or not hold, and
  // an unknown one would pass as NOW.
  if (mode != BASS_RECONNECT_NOW && mode != BASS_RECONNECT_HOLD) return fail(BASS_ERROR_ILLPARAM, FALSE);
  stream->reconnect(mode == BASS_RECONNECT_HOLD);
  return ok(TRUE);
}

DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length) {
  auto stream = live_stream(handle);
  if (!stream) return kFailed;
  if (!buffer) return fail(BASS_ERROR_ILLPARAM, kFailed);
  // length is rounded down to whole frames and capped at 8192 of them. The returned byte count
  // follows from this figure, so it can be less than length, and 0 when length is shorter than one
  // frame.
  const size_t frames = std::min<size_t>(length / kFrameBytes, 8192);
  stream->recent_frames(static_cast<int16_t*>(buffer), frames);
  return ok(static_cast<DWORD>(frames * kFrameBytes));
}

HFX BASS_ChannelSetFX(DWORD handle, DWORD type, int priority) {
  auto stream = live_stream(handle);
  if (!stream) return 0;
  if (type != BASS_FX_DX8_PARAMEQ && type != BASS_FX_DX8_REVERB && type != BASS_FX_LOUDNESS) {
    return fail(BASS_ERROR_ILLTYPE, HFX{0});
  }
  auto effect = std::make_shared<Effect>(type, priority);
  // The table entry comes first because the stream stores the effect under the handle that the
  // insert makes.
  const HFX fx = Engine::get().effects.insert(std::make_shared<EffectEntry>(EffectEntry{effect, stream}));
  if (!fx) return fail(BASS_ERROR_MEM, HFX{0});
  stream->add_effect(effect, fx);
  // The stream may have been freed since the check at the top; the new entry is then taken out
  // again, so that no handle is left for an effect without a live stream.
  if (stream->freed()) {
    Engine::get().effects.remove(fx);
    return fail(BASS_ERROR_HANDLE, HFX{0});
  }
  return ok(fx);
}

BOOL BASS_ChannelRemoveFX(DWORD handle, HFX fx) {
  auto stream = live_stream(handle);
  if (!stream) return FALSE;
  std::shared_ptr<EffectEntry> entry = Engine::get().effects.find(fx);
  // The order matters: the effect must belong to this very stream before remove_effect is tried,
  // so another stream's effect handle gives HANDLE and changes nothing. The table entry goes only
  // after the stream has let go of the effect.
  if (!entry || entry->stream.lock() != stream || !stream->remove_effect(fx)) return fail(BASS_ERROR_HANDLE, FALSE);
  Engine::get().effects.remove(fx);
  return ok(TRUE);
}

BOOL BASS_FXGetParameters(HFX handle, void* params) {
  auto effect = live_effect(handle);
  if (!effect) return FALSE;
  if (!effect->get(params)) return fail(BASS_ERROR_ILLPARAM, FALSE);
  return ok(TRUE);
}

BOOL BASS_FXSetParameters(HFX handle, const void* params) {
  auto effect = live_effect(handle);
  if (!effect) return FALSE;
  int error = BASS_OK;
  // Unlike get, which can only fail as ILLPARAM, set supplies its own error code.
  if (!effect->set(params, &error)) return fail(error, FALSE);
  return ok(TRUE);
}

}  // extern "C"
