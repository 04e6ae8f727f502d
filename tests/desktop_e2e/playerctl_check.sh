#!/usr/bin/env bash
# The built player as desktops see it on the session bus, driven by Debian's playerctl
# (and gdbus for Quit): on a virtual display (Xvfb), sound to SDL's disk driver, local
# ICY stations (tests/support/fault_station.py) that announce titles. gdbus monitor
# watches what the player announces, and a second start of the player hands it a
# playlist file.
# With "wayland" the player runs on a Wayland compositor (weston, headless) instead.
# Run it on a bus of its own: dbus-run-session -- playerctl_check.sh SOURCE_DIR BINARY_DIR [xcb|wayland]
set -euo pipefail

source_dir=$1
binary_dir=$2
platform=${3:-xcb}
folder=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$folder"
}
trap cleanup EXIT

fail() {
  echo "$*"
  echo "--- player log:"; cat "$folder/log" 2>/dev/null || true; tail -5 "$folder/expect.log"
  exit 1
}

# Waits up to 10 s until the command prints what is expected.
expect() {
  local expected=$1; shift
  local got=""
  for _ in $(seq 100); do
    got=$("$@" 2>>"$folder/expect.log" || true)
    [ "$got" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "'$*' printed '$got', not '$expected'"
}

# The same for a printout matching an extended regular expression whole.
expect_match() {
  local pattern=$1; shift
  local got=""
  for _ in $(seq 100); do
    got=$("$@" 2>>"$folder/expect.log" || true)
    [[ "$got" =~ ^($pattern)$ ]] && return 0
    sleep 0.1
  done
  fail "'$*' printed '$got', not one matching '$pattern'"
}

mpris() { playerctl -p quillon "$@"; }
can_seek() {
  gdbus call --session --dest org.mpris.MediaPlayer2.quillon --object-path /org/mpris/MediaPlayer2 \
    --method org.freedesktop.DBus.Properties.Get org.mpris.MediaPlayer2.Player CanSeek | grep -o 'true\|false'
}
recorder() {
  gdbus call --session --dest org.mpris.MediaPlayer2.quillon --object-path /org/mpris/MediaPlayer2 \
    --method "io.github.quillon.Quillon.Recorder.$1"
}
recorder_property() {
  gdbus call --session --dest org.mpris.MediaPlayer2.quillon --object-path /org/mpris/MediaPlayer2 \
    --method org.freedesktop.DBus.Properties.Get io.github.quillon.Quillon.Recorder "$1" |
    sed -E "s/^\(<'?//; s/'?>,\)$//"
}
# True when position after lies step seconds from before, within a second either way.
moved_by() { python3 -c "import sys; b, a, s = map(float, sys.argv[1:]); sys.exit(abs(a - b - s) > 1)" "$@"; }

ffmpeg -nostdin -y -loglevel error -f lavfi -i "sine=frequency=440:duration=4" -ac 2 -ar 44100 -c:a libmp3lame -b:a 128k \
  -id3v2_version 0 -write_xing 0 -f mp3 "$folder/tone.mp3"
python3 "$source_dir/tests/support/fault_station.py" "$folder/port" "$folder/tone.mp3" 2>"$folder/station.log" &
pids+=($!)
for _ in $(seq 100); do [ -f "$folder/port" ] && break; sleep 0.1; done
[ -f "$folder/port" ] || fail "the station did not start"
port=$(cat "$folder/port")
alpha="http://127.0.0.1:$port/icy?metaint=8192&title=Alpha-Song"
beta="http://127.0.0.1:$port/icy?metaint=8192&title=Beta-Song"
# Not in the list: opened from outside. Its songs change every second of sound.
gamma="http://127.0.0.1:$port/icy?metaint=8192&titles=G1,G2,G3,G4,G5,G6,G7,G8,G9&every=2"
delta="http://127.0.0.1:$port/icy?metaint=8192&title=Delta-Song"

# "sound" or "silence": what the last quarter second written by SDL's disk driver holds.
heard() {
  python3 - "$folder/heard.raw" <<'PY'
import sys
with open(sys.argv[1], "rb") as f:
    f.seek(0, 2)
    size = f.tell() - f.tell() % 4
    f.seek(max(0, size - 44100))
    data = f.read(44100)
samples = memoryview(data[: len(data) - len(data) % 2]).cast("h")
loud = len(samples) > 0 and max(abs(s) for s in samples) > 100
print("sound" if loud else "silence")
PY
}

if [ "$platform" = wayland ]; then
  export XDG_RUNTIME_DIR=$folder/runtime WAYLAND_DISPLAY=quillon-test QT_QPA_PLATFORM=wayland
  # Under AddressSanitizer: Qt unloads its Wayland plugins before the leak check, which
  # then cannot say whose their memory was; the X11 run checks the player's leaks.
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --width=1024 --height=768 \
    >"$folder/weston.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break; sleep 0.1; done
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] || fail "weston did not start: $(cat "$folder/weston.log")"
else
  exec 5>"$folder/display"
  Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 2>"$folder/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
  [ -s "$folder/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$folder/display")" QT_QPA_PLATFORM=xcb
fi

cp "$binary_dir/bin/Quillon" "$folder/"
printf '#EXTM3U\r\n#EXTINF:-1,Alpha\r\n%s\r\n#EXTINF:-1,Beta\r\n%s\r\n' "$alpha" "$beta" > "$folder/favorites.m3u"
printf '[MAIN]\r\nVOLUME=50\r\nLAST=0\r\nRecordFolder=%s\r\n' "$folder/recorded" > "$folder/radio_config.cfg"
gdbus monitor --session --dest org.mpris.MediaPlayer2.quillon >"$folder/monitor" 2>&1 &
pids+=($!)
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$folder/heard.raw"
"$folder/Quillon" >"$folder/log" 2>&1 &
player=$!
pids+=($player)

expect "Stopped" mpris status
expect "0.500000" mpris volume

mpris play
expect "Playing" mpris status
expect "Alpha-Song" mpris metadata xesam:title
expect "$alpha" mpris metadata xesam:url
# The station's name as the list gives it, whatever it calls itself.
expect "Alpha" mpris metadata xesam:artist
expect "sound" heard

mpris next
expect "Beta-Song" mpris metadata xesam:title
expect "$beta" mpris metadata xesam:url
expect "Playing" mpris status

# Next from the last station wraps round to the first.
mpris next
expect "Alpha-Song" mpris metadata xesam:title
mpris previous
expect "Beta-Song" mpris metadata xesam:title

mpris volume 0.3
expect "0.300000" mpris volume

mpris stop
expect "Stopped" mpris status
expect "silence" heard

# Pause keeps the station coming in; PlayPause goes on from where it paused, behind
# live, and a user's script moves in what is kept with Seek and SetPosition.
mpris play
expect "Playing" mpris status
expect "sound" heard
sleep 4
mpris pause
expect "Paused" mpris status
expect "silence" heard
sleep 2
mpris play-pause
expect "Playing" mpris status
expect "sound" heard
expect "true" can_seek
before=$(mpris position)
mpris position 2-
after=$(mpris position)
moved_by "$before" "$after" -2 || fail "Seek of -2 s moved the position from $before to $after"
mpris position 1
after=$(mpris position)
moved_by 1 "$after" 0 || fail "SetPosition to 1 s left the position at $after"
expect "sound" heard

# A script records what comes in through the player's Recorder interface, and stops.
[ "$(recorder Start)" = "('',)" ] || fail "Start answered $(recorder Start)"
sleep 3
recorder Stop >/dev/null
expect "false" recorder_property Recording
recorded=$(recorder_property LastFile)
seconds=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$recorded") || fail "ffprobe cannot read '$recorded'"
moved_by 3 "$seconds" 0 || fail "a recording of 3 s lasts $seconds s"

# An address that is not in the list plays without joining it; each of its new titles
# is announced once.
mpris open "$gamma"
expect "$gamma" mpris metadata xesam:url
expect "G5" mpris metadata xesam:title
expect "sound" heard
# Back in what is kept, the metadata follows what is heard, not what is received.
mpris position 3-
expect_match "G[1-4]" mpris metadata xesam:title

# A second start of the player hands its playlist file to this one and ends.
printf '[playlist]\nNumberOfEntries=1\nFile1=%s\n' "$delta" >"$folder/delta.pls"
second=0
timeout 10 "$folder/Quillon" "$folder/delta.pls" >"$folder/second.log" 2>&1 || second=$?
[ "$second" -eq 0 ] || fail "the second start ended with $second: $(cat "$folder/second.log")"
expect "$delta" mpris metadata xesam:url
expect "Delta-Song" mpris metadata xesam:title
kill -0 "$player" 2>/dev/null || fail "the first player ended when the second started"

mpris stop
expect "Stopped" mpris status

gdbus call --session --dest org.mpris.MediaPlayer2.quillon --object-path /org/mpris/MediaPlayer2 \
  --method org.mpris.MediaPlayer2.Quit >/dev/null
for _ in $(seq 50); do kill -0 "$player" 2>/dev/null || break; sleep 0.1; done
kill -0 "$player" 2>/dev/null && fail "the player was still running 5 s after Quit"
status=0
wait "$player" || status=$?
[ "$status" -eq 0 ] || fail "the player ended with $status after Quit"
expected=$(printf '[MAIN]\r\nVOLUME=30\r\nLAST=1\r\nRecordFolder=%s\r\nDevice=1\r\n' "$folder/recorded")
[ "$(cat "$folder/radio_config.cfg")" = "$expected" ] || fail "settings after Quit: $(od -c "$folder/radio_config.cfg")"
# Every Metadata announced differs from the one before (no storm), and of the songs of
# the station opened from outside, each came in exactly one announcement.
python3 - "$folder/monitor" <<'PY' || fail "the announcements on the bus: $(grep -c PropertiesChanged "$folder/monitor") PropertiesChanged"
import re, sys
text = open(sys.argv[1]).read()
signals = [line for line in text.splitlines() if "PropertiesChanged" in line]
metadata = [line for line in signals if "'Metadata'" in line]
for before, after in zip(metadata, metadata[1:]):
    changed = re.sub(r"^\S+ ", "", before) != re.sub(r"^\S+ ", "", after)
    assert changed, "the same Metadata announced twice in a row: " + after
titles = [m.group(1) for line in metadata for m in [re.search(r"'xesam:title': <'([^']*)'>", line)] if m]
songs = [t for t in titles if re.fullmatch(r"G\d", t)]
seen = []
for t in songs:
    if not seen or seen[-1] != t:
        seen.append(t)
assert len(seen) >= 5 and len(seen) == len(songs), "songs announced: %s" % songs
PY
echo "playerctl drove the player on $platform: status, metadata, play, pause, seek, position, next, previous, open, volume, stop, quit;" \
  "gdbus recorded it;" \
  "the sound followed; a second start handed over its playlist; one announcement per change"
