// quillplay URL [seconds] [device]
//
// Plays a station through the audio library and prints what happens, with
// millisecond timestamps: the status line and headers, every sync with its data,
// tag changes, channel state changes and the buffering figure. Exits with the
// library's error code when the station cannot be opened. Like the player, it
// loads the AAC, Opus, FLAC and HLS modules and follows PLS/M3U station links.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/audio/include/quillaudio.h"
#include "platform/codepage/message_text.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kStart = Clock::now();
std::mutex g_print_mutex;  // guards stdout between the main thread and library threads
std::atomic<bool> g_ended{false};

void print(const std::string& text) {
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - kStart).count();
  std::lock_guard lock(g_print_mutex);
  std::printf("[%7lld ms] %s\n", ms, text.c_str());
  std::fflush(stdout);
}

// What a station sends (status line, headers, titles, tags) reaches the terminal with
// its control characters escaped, so that it cannot retitle or clear the terminal.
std::string shown(const char* text) {
  return codepage::EscapeControls(text);
}

// Zero-terminated lines closed by an empty one, joined for printing.
std::string lines_of(const char* block, const std::string& indent) {
  std::string out;
  for (const char* p = block; p && *p; p += std::strlen(p) + 1) out += "\n" + indent + shown(p);
  return out;
}

void on_download(const void* buffer, DWORD length, void*) {
  if (buffer && length == 0) {
    const char* block = static_cast<const char*>(buffer);
    print("status: " + shown(block));
    for (const char* p = block + std::strlen(block) + 1; *p; p += std::strlen(p) + 1) print("header: " + shown(p));
  } else if (!buffer) {
    print("download ended");
  }
}

const char* sync_name(void* user) {
  return static_cast<const char*>(user);
}

void on_sync(HSYNC, DWORD channel, DWORD data, void* user) {
  std::string text = std::string("sync ") + sync_name(user) + " data=" + std::to_string(data);
  const std::string name = sync_name(user);
  if (name == "META") {
    const char* meta = BASS_ChannelGetTags(channel, BASS_TAG_META);
    text += " meta=" + (meta ? shown(meta) : "(none)");
  } else if (name == "OGG_CHANGE") {
    const char* ogg = BASS_ChannelGetTags(channel, BASS_TAG_OGG);
    text += " ogg=" + (ogg ? shown(ogg) : "(none)");
  } else if (name == "HLS_SEGMENT") {
    const char* extinf = BASS_ChannelGetTags(channel, BASS_TAG_HLS_EXTINF);
    text += " extinf=" + (extinf ? shown(extinf) : "(none)");
  } else if (name == "END") {
    g_ended = true;
  }
  print(text);
}

const char* state_name(DWORD state) {
  switch (state) {
    case BASS_ACTIVE_PLAYING:
      return "playing";
    case BASS_ACTIVE_STALLED:
      return "stalled";
    case BASS_ACTIVE_PAUSED:
      return "paused";
    default:
      return "stopped";
  }
}

std::string tag_text(HSTREAM stream, DWORD type) {
  const char* tag = BASS_ChannelGetTags(stream, type);
  if (!tag) return {};
  if (type == BASS_TAG_OGG) return lines_of(tag, "    ");
  return shown(tag);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4) {
    std::fprintf(stderr,
                 "usage: quillplay URL [seconds] [device]\n"
                 "Plays MP3, AAC, Opus, FLAC and Ogg Vorbis stations, HLS and PLS/M3U station links,\n"
                 "for the given seconds (0: until the end) on the given device (0: no sound).\n");
    return 2;
  }
  const double seconds = argc >= 3 ? std::atof(argv[2]) : 0.0;
  const int device = argc >= 4 ? std::atoi(argv[3]) : 1;

  BASS_DEVICEINFO info;
  if (BASS_GetDeviceInfo(static_cast<DWORD>(device), &info))
    print("device " + std::to_string(device) + ": " + shown(info.name));
  if (!BASS_Init(device, 44100, BASS_DEVICE_3D, 0, nullptr)) {
    const int code = BASS_ErrorGetCode();
    print("cannot open the device, error code " + std::to_string(code));
    return code > 0 ? code : 1;
  }
  for (const char* plugin : {"bass_opus.dll", "bass_aac.dll", "bassflac.dll", "basshls.dll"})
    if (!BASS_PluginLoad(plugin, 0))
      print(std::string("cannot load ") + plugin + ", error code " + std::to_string(BASS_ErrorGetCode()));
  // The player's own options, so that what quillplay shows is what the player gets.
  BASS_SetConfig(BASS_CONFIG_NET_PLAYLIST, 1);
  BASS_SetConfig(BASS_CONFIG_BUFFER, 5000);
  BASS_SetConfig(BASS_CONFIG_NET_PREBUF, 0);
  print(std::string("connecting to ") + argv[1]);
  const HSTREAM stream = BASS_StreamCreateURL(argv[1], 0, BASS_STREAM_STATUS | BASS_STREAM_BLOCK | BASS_STREAM_AUTOFREE,
                                              &on_download, nullptr);
  if (!stream) {
    const int code = BASS_ErrorGetCode();
    print("cannot open the stream, error code " + std::to_string(code));
    BASS_Free();
    return code > 0 ? code : 1;
  }
  print("stream open");
  static char meta[] = "META", ogg[] = "OGG_CHANGE", hls[] = "HLS_SEGMENT", stall[] = "STALL", end[] = "END";
  BASS_ChannelSetSync(stream, BASS_SYNC_META, 0, &on_sync, meta);
  BASS_ChannelSetSync(stream, BASS_SYNC_OGG_CHANGE, 0, &on_sync, ogg);
  BASS_ChannelSetSync(stream, BASS_SYNC_HLS_SEGMENT, 0, &on_sync, hls);
  BASS_ChannelSetSync(stream, BASS_SYNC_STALL, 0, &on_sync, stall);
  BASS_ChannelSetSync(stream, BASS_SYNC_END, 0, &on_sync, end);
  BASS_ChannelPlay(stream, FALSE);

  DWORD last_state = 0xFFFFFFFF;
  long long last_buffering = -2;
  std::string last_tags[3];
  const DWORD tag_types[3] = {BASS_TAG_META, BASS_TAG_OGG, BASS_TAG_HLS_EXTINF};
  const char* tag_names[3] = {"META", "OGG", "HLS_EXTINF"};
  while (!g_ended && (seconds <= 0 || std::chrono::duration<double>(Clock::now() - kStart).count() < seconds)) {
    const DWORD state = BASS_ChannelIsActive(stream);
    if (state != last_state) {
      print(std::string("state: ") + state_name(state));
      last_state = state;
    }
    const long long buffering = static_cast<long long>(BASS_StreamGetFilePosition(stream, BASS_FILEPOS_BUFFERING));
    if (buffering != last_buffering && buffering >= 0) {
      print("buffering still missing: " + std::to_string(buffering) + "%");
    }
    last_buffering = buffering;
    for (int i = 0; i < 3; ++i) {
      std::string text = tag_text(stream, tag_types[i]);
      if (text != last_tags[i]) {
        print(std::string("tag ") + tag_names[i] + ": " + text);
        last_tags[i] = text;
      }
    }
    // Fine steps while the start is timed; once sound runs, less often, so that the
    // tool does not cost more than the playback it watches.
    std::this_thread::sleep_for(std::chrono::milliseconds(state == BASS_ACTIVE_PLAYING ? 100 : 20));
  }
  BASS_StreamFree(stream);
  BASS_Free();
  print("done");
  return 0;
}
