#!/usr/bin/env bash
# How long Quillon takes from launch until its window is shown, with 10 and with
# 100,000 stations in favorites.m3u and in a stations folder (the files Quillsplit
# writes), and with 1,000,000 stations in favorites.m3u, with its peak memory. Each case runs in a program folder of its own (the player reads every file
# beside its executable) on a virtual display (Xvfb), with nothing set to play at
# start, the no-sound audio driver and, where the system allows it, no network at all.
# The time is taken from the launch until the window is mapped, found by polling
# xdotool every 10 ms; the player is then closed with its Close button.
#
#   bench/startup.sh BUILD_DIR        (BUILD_DIR holds bin/Quillon and bin/Quillsplit)
#
# Prints Markdown table rows (what | ours | reference | ratio | goal | met), the median
# of 3 runs each (QUICK=1: one run); progress goes to stderr. Goals: 100,000 stations
# within 1.5 x the start with 10; a million within 2 s to the window, under 250 MB of
# peak memory (VmHWM half a second after the window shows).
set -euo pipefail
export LC_ALL=C

build=${1:?usage: bench/startup.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/lib/processes.sh
source "$here/../scripts/lib/processes.sh"
runs=3
[ "${QUICK:-0}" = 1 ] && runs=1
readonly BIG=100000
readonly SMALL=10
readonly MILLION=1000000
readonly GOAL=1.5
readonly MILLION_GOAL_MS=2000
readonly MILLION_GOAL_MB=250
readonly TITLE='^Quillon 0\.1$'

player=$build/bin/Quillon
splitter=$build/bin/Quillsplit
for program in "$player" "$splitter"; do
  [ -x "$program" ] || { echo "startup.sh: $program is missing; build Quillon and Quillsplit first" >&2; exit 1; }
done
for tool in Xvfb xdotool python3; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-startup.XXXXXX")
xvfb_pid=""
player_pid=""

say() { echo "startup.sh: $*" >&2; }
cleanup() {
  stop_process "$player_pid"
  stop_process "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT
trap 'say interrupted; exit 130' INT
trap 'say terminated; exit 143' TERM HUP
fail() {
  say "$*"
  exit 1
}

# --- no network: a namespace without one, else proxies that lead nowhere ----------------
isolate=()
if unshare -n true 2>/dev/null; then
  isolate=(unshare -n)
elif unshare -rn true 2>/dev/null; then
  isolate=(unshare -rn)
else
  say "no network namespace available; only proxies that lead nowhere keep the player off the network"
fi
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 HTTP_PROXY=http://127.0.0.1:9 \
  HTTPS_PROXY=http://127.0.0.1:9 ALL_PROXY=http://127.0.0.1:9 no_proxy='' NO_PROXY=''

# --- the inputs ---------------------------------------------------------------------------
say "writing playlists of $SMALL, $BIG and $MILLION stations"
python3 "$here/baseline/make_playlist.py" "$BIG" "$work/big.m3u"
python3 "$here/baseline/make_playlist.py" "$SMALL" "$work/small.m3u"
python3 "$here/baseline/make_playlist.py" "$MILLION" "$work/million.m3u"

program_folder() {  # folder: a copy of the player, alone
  mkdir -p "$1"
  cp "$player" "$1/Quillon"
}
with_favorites() {  # folder playlist
  program_folder "$1"
  cp "$2" "$1/favorites.m3u"
}
with_station_folder() {  # folder playlist: the stations folder Quillsplit makes of it
  program_folder "$1"
  cp "$splitter" "$1/Quillsplit"
  "$1/Quillsplit" "$2" >"$1/quillsplit.log" 2>&1 || { sed 's/^/    /' "$1/quillsplit.log" >&2; fail "Quillsplit failed in $1"; }
  rm "$1/Quillsplit"
}
with_favorites "$work/fav-small" "$work/small.m3u"
with_favorites "$work/fav-big" "$work/big.m3u"
with_favorites "$work/fav-million" "$work/million.m3u"
rm "$work/million.m3u"
say "writing stations folders of $SMALL and $BIG files with Quillsplit"
with_station_folder "$work/dir-small" "$work/small.m3u"
with_station_folder "$work/dir-big" "$work/big.m3u"
files=$(find "$work/dir-big/stations" -maxdepth 1 -type f | wc -l)
[ "$files" -eq "$BIG" ] || fail "the stations folder holds $files files, not $BIG"

# --- the virtual display --------------------------------------------------------------
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
  [ -s "$work/xvfb.display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb stopped: $(cat "$work/xvfb.log")"
  sleep 0.1
done
[ -s "$work/xvfb.display" ] || fail "Xvfb did not start within 10 s"
DISPLAY=":$(tr -dc 0-9 <"$work/xvfb.display")"
export DISPLAY
unset WAYLAND_DISPLAY

now_us() { echo "${EPOCHREALTIME/./}"; }

# Clicks Close (533, 510 in the window, 75 x 25) and waits for the player to end.
close_player() {  # window folder
  local geometry x y i status=0
  geometry=$(xdotool getwindowgeometry --shell "$1")
  x=$(sed -n 's/^X=//p' <<<"$geometry")
  y=$(sed -n 's/^Y=//p' <<<"$geometry")
  xdotool mousemove $((x + 533 + 37)) $((y + 510 + 12)) click 1
  for ((i = 0; i < 600; i++)); do
    kill -0 "$player_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$player_pid" 2>/dev/null; then
    stop_process "$player_pid"
    player_pid=""
    fail "the player in $2 was still running 60 s after the click on Close"
  fi
  wait "$player_pid" || status=$?
  player_pid=""
  [ "$status" -eq 0 ] || fail "the player in $2 ended with status $status (log: $(cat "$2/quillon.log"))"
}

# One start: sets last_ms to the milliseconds from launch to the window shown, and
# last_kb to the player's peak resident memory half a second later. It runs in this
# shell, never in a subshell, so that cleanup knows the player's process.
last_ms=0
last_kb=0
start_once() {  # folder
  local folder=$1 start window="" elapsed
  # The player writes its settings when it closes; every run starts from the same ones.
  printf '[MAIN]\r\nStartTray=0\r\nPlayLast=0\r\nVOLUME=50\r\n' >"$folder/radio_config.cfg"
  rm -f "$folder/window.txt"
  start=$(now_us)
  QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy QUILLON_WINDOW_REPORT="$folder/window.txt" \
    "${isolate[@]}" "$folder/Quillon" >"$folder/quillon.log" 2>&1 &
  player_pid=$!
  while [ -z "$window" ]; do
    window=$(xdotool search --onlyvisible --name "$TITLE" 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$player_pid" 2>/dev/null || fail "the player in $folder stopped before showing its window: $(cat "$folder/quillon.log")"
    (( $(now_us) - start < 300000000 )) || fail "the player in $folder showed no window within 300 s"
    sleep 0.01
  done
  elapsed=$(( ($(now_us) - start) / 1000 ))
  sleep 0.5
  last_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$player_pid/status")
  close_player "$window" "$folder"
  grep -qx 'station=not playing' "$folder/window.txt" ||
    fail "the player in $folder was playing something at start: $(cat "$folder/window.txt")"
  last_ms=$elapsed
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# The cases take turns, run after run, so that load from other work on the machine
# falls on the 10-station references as much as on the 100,000-station cases.
cases=(fav-small fav-big dir-small dir-big fav-million)
declare -A label=(
  [fav-small]="favorites.m3u, $SMALL stations" [fav-big]="favorites.m3u, $BIG stations"
  [dir-small]="stations folder, $SMALL files" [dir-big]="stations folder, $BIG files"
  [fav-million]="favorites.m3u, $MILLION stations")
declare -A times=()
declare -A peaks=()

# Fonts and libraries come from disk on the very first start only.
say "warm-up start"
start_once "$work/fav-small"

for ((i = 1; i <= runs; i++)); do
  for case in "${cases[@]}"; do
    start_once "$work/$case"
    times[$case]+=" $last_ms"
    peaks[$case]+=" $last_kb"
    say "${label[$case]}, run $i: $last_ms ms, peak $last_kb KiB"
  done
done
median_of() {  # case
  # shellcheck disable=SC2086  # a list of numbers, split on purpose
  median ${times[$1]}
}
fav_small=$(median_of fav-small)
fav_big=$(median_of fav-big)
dir_small=$(median_of dir-small)
dir_big=$(median_of dir-big)

row() {  # what ours_ms reference_ms reference_label
  local ratio met
  ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
  met=$(awk -v r="$ratio" -v g="$GOAL" 'BEGIN { print (r <= g) ? "yes" : "no" }')
  echo "| $1 | $2 ms | $3 ms ($4) | $ratio | <= $GOAL | $met |"
}
echo "| Start-up to window, favorites.m3u of 10 stations | $fav_small ms | - | - | - | - |"
row "Start-up to window, favorites.m3u of 100,000 stations" "$fav_big" "$fav_small" "10 stations"
echo "| Start-up to window, stations folder of 10 files | $dir_small ms | - | - | - | - |"
row "Start-up to window, stations folder of 100,000 files" "$dir_big" "$dir_small" "10 files"
million_ms=$(median_of fav-million)
# shellcheck disable=SC2086  # a list of numbers, split on purpose
million_mb=$(awk -v kb="$(median ${peaks[fav-million]})" 'BEGIN { printf "%.0f", kb / 1024 }')
met=$(awk -v t="$million_ms" -v m="$million_mb" -v gt="$MILLION_GOAL_MS" -v gm="$MILLION_GOAL_MB" \
  'BEGIN { print (t <= gt && m < gm) ? "yes" : "no" }')
echo "| Start-up to window, favorites.m3u of 1,000,000 stations: time, peak memory (VmHWM) | $million_ms ms, $million_mb MB | - | - | <= $MILLION_GOAL_MS ms, < $MILLION_GOAL_MB MB | $met |"
