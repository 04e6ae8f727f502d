# shellcheck shell=bash disable=SC2034  # what it sets is read by bench/run
# How the benchmark starts each player: sourced by bench/run.
#
# Every player sends its sound to SDL's disk audio driver (a raw file of signed 16-bit
# samples) so that bench/players/watch.py measures them all the same way.

readonly QUILLON_WINDOW='^Quillon 0\.1$'
# The Play button in the window's client area (x, y, width, height: 304, 510, 75, 25).
readonly QUILLON_PLAY_AT=341,522
readonly STATION_NAME="Benchmark tone"

# Sets cmd=(...) and rate for a command-line player playing url (format: mp3, aac,
# ogg, opus or hls). ffplay opens the device at the stream's own rate; mpv is told
# to write 16-bit stereo at 44100 Hz like the library does, not its default floats.
player_command() {  # player url format build_dir
  local player=$1 url=$2 format=$3 build_dir=$4
  rate=44100
  case "$player" in
    quillplay) cmd=("$build_dir/bin/quillplay" "$url" 0) ;;
    ffplay)
      cmd=(ffplay -nodisp -loglevel error "$url")
      [ "$format" != opus ] || rate=48000
      ;;
    mpv)
      cmd=(mpv --no-config --no-video --ao=sdl --audio-format=s16 --audio-samplerate=44100
           --audio-channels=stereo --really-quiet "$url")
      ;;
    *) echo "players.sh: unknown player $player" >&2; return 1 ;;
  esac
}

# The player reads every file beside its executable, so a copy of it in a folder of
# its own uses that folder's station list and settings.
make_program_folder() {  # folder build_dir url settings...
  local folder=$1 build_dir=$2 url=$3
  shift 3
  rm -rf "$folder"
  mkdir -p "$folder"
  cp "$build_dir/bin/Quillon" "$folder/Quillon"
  printf '#EXTM3U\n#EXTINF:-1 group-title="Benchmark",%s\n%s\n' "$STATION_NAME" "$url" >"$folder/favorites.m3u"
  { printf '[MAIN]\r\n'; printf '%s\r\n' "$@" VOLUME=100; } >"$folder/radio_config.cfg"
}

# The environment the player gets on the virtual display: no session bus, so its
# tray icon goes to the X11 notification area (trayer) when one runs.
quillon_env() {  # runtime_dir raw_file
  env_vars=(QT_QPA_PLATFORM=xcb "DISPLAY=$DISPLAY" SDL_AUDIODRIVER=disk "SDL_DISKAUDIOFILE=$2"
            "XDG_RUNTIME_DIR=$1" "DBUS_SESSION_BUS_ADDRESS=unix:path=$1/no-bus")
}
