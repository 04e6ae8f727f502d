#!/usr/bin/env bash
# The built player as desktops see it on the session bus, driven by Debian's playerctl
# (and gdbus for Quit): on a virtual display (Xvfb), sound to SDL's dummy driver, two
# local ICY stations (tests/support/fault_station.py) that each announce a title.
# Run it on a bus of its own: dbus-run-session -- playerctl_check.sh SOURCE_DIR BINARY_DIR
set -euo pipefail

source_dir=$1
binary_dir=$2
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
  echo "--- player log:"; cat "$folder/log" 2>/dev/null || true
  exit 1
}

# Waits up to 10 s until the command prints what is expected.
expect() {
  local expected=$1; shift
  local got=""
  for _ in $(seq 100); do
    got=$("$@" 2>/dev/null || true)
    [ "$got" = "$expected" ] && return 0
    sleep 0.1
  done
  fail "'$*' printed '$got', not '$expected'"
}

mpris() { playerctl -p quillon "$@"; }

ffmpeg -nostdin -y -loglevel error -f lavfi -i "sine=frequency=440:duration=4" -ac 2 -ar 44100 -c:a libmp3lame -b:a 128k \
  -id3v2_version 0 -write_xing 0 -f mp3 "$folder/tone.mp3"
python3 "$source_dir/tests/support/fault_station.py" "$folder/port" "$folder/tone.mp3" 2>"$folder/station.log" &
pids+=($!)
for _ in $(seq 100); do [ -f "$folder/port" ] && break; sleep 0.1; done
[ -f "$folder/port" ] || fail "the station did not start"
port=$(cat "$folder/port")
alpha="http://127.0.0.1:$port/icy?metaint=8192&title=Alpha-Song"
beta="http://127.0.0.1:$port/icy?metaint=8192&title=Beta-Song"

exec 5>"$folder/display"
Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 2>"$folder/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$folder/display" ] && break; sleep 0.1; done
[ -s "$folder/display" ] || fail "Xvfb did not start"
display=":$(cat "$folder/display")"

cp "$binary_dir/bin/Quillon" "$folder/"
printf '#EXTM3U\r\n#EXTINF:-1,Alpha\r\n%s\r\n#EXTINF:-1,Beta\r\n%s\r\n' "$alpha" "$beta" > "$folder/favorites.m3u"
printf '[MAIN]\r\nVOLUME=50\r\nLAST=0\r\n' > "$folder/radio_config.cfg"
DISPLAY=$display QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy "$folder/Quillon" >"$folder/log" 2>&1 &
player=$!
pids+=($player)

expect "Stopped" mpris status
expect "0.500000" mpris volume

mpris play
expect "Playing" mpris status
expect "Alpha-Song" mpris metadata xesam:title
expect "$alpha" mpris metadata xesam:url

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

gdbus call --session --dest org.mpris.MediaPlayer2.quillon --object-path /org/mpris/MediaPlayer2 \
  --method org.mpris.MediaPlayer2.Quit >/dev/null
for _ in $(seq 50); do kill -0 "$player" 2>/dev/null || break; sleep 0.1; done
kill -0 "$player" 2>/dev/null && fail "the player was still running 5 s after Quit"
status=0
wait "$player" || status=$?
[ "$status" -eq 0 ] || fail "the player ended with $status after Quit"
expected=$(printf '[MAIN]\r\nVOLUME=30\r\nLAST=1\r\nDevice=1\r\n')
[ "$(cat "$folder/radio_config.cfg")" = "$expected" ] || fail "settings after Quit: $(od -c "$folder/radio_config.cfg")"
echo "playerctl drove the player: status, metadata, play, next, previous, volume, stop, quit"
