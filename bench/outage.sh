#!/usr/bin/env bash
# A live station that loses its listeners (tests/support/live_station.py, MP3 at
# 128 kbit/s with a 4 s burst, its tone one step higher every second), through the
# audio library alone (bench/outage_bench.cpp). Prints Markdown table rows: the sound
# back after the station's port was blackholed (nftables, root) for each outage, and,
# over reconnections of a station that resets every connection after 3 s, the seconds
# heard twice and the threads, descriptors and memory before and after.
#
#   bench/outage.sh BUILD_DIR
#
# OUTAGES (default "5 30 120 600"; with QUICK=1 "5 30") and RECONNECTIONS (default
# 100; 20 with QUICK=1) set what is measured. Without root the outage rows are n/a.
set -euo pipefail
export LC_ALL=C
build=${1:?usage: bench/outage.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
if [ "${QUICK:-0}" = 1 ]; then outages=${OUTAGES:-5 30} reconnections=${RECONNECTIONS:-20}
else outages=${OUTAGES:-5 30 120 600} reconnections=${RECONNECTIONS:-100}; fi
# shellcheck source=bench/lib/scratch.sh
source "$here/lib/scratch.sh"

tree=$("$here/micro/build" "$build" outage_bench)
seconds=1200
ffmpeg -nostdin -y -loglevel error -f lavfi \
  -i "aevalsrc=0.5*sin(2*PI*(400+20*floor(mod(t\,100)))*t):s=44100:d=$seconds" \
  -ac 2 -c:a libmp3lame -b:a 128k -write_xing 0 -id3v2_version 0 "$folder/timeline.mp3"
python3 "$here/../tests/support/live_station.py" "$folder/port" "$folder/timeline.mp3" "$seconds" \
  "$folder/accepted" >"$folder/station.log" 2>&1 &
station_pid=$!
for _ in $(seq 100); do [ -s "$folder/port" ] && break; sleep 0.2; done
[ -s "$folder/port" ] || { echo "live_station.py did not start:" >&2; cat "$folder/station.log" >&2; exit 1; }
port=$(cat "$folder/port")
base="http://127.0.0.1:$port/live.mp3?burst=64000"

met() { awk -v v="$1" -v g="$2" 'BEGIN { if (v == "n/a") print "n/a"; else print (v <= g ? "yes" : "no") }'; }

# shellcheck disable=SC2086
if [ "$(id -u)" -eq 0 ] && "$tree/bin/outage_bench" outages "$base" "$port" "$folder/accepted" $outages \
  >"$folder/outages" 2>>"$folder/bench.log"; then :; fi
cat "$folder/outages" >&2 2>/dev/null || true
for s in $outages; do
  line=$(grep "^outage $s " "$folder/outages" 2>/dev/null || echo "outage $s answer_ms n/a sound_ms n/a")
  answer=$(echo "$line" | awk '{ print $4 }')
  sound=$(echo "$line" | awk '{ print $6 }')
  echo "| sound back after a $s s outage (port blackholed), ms after the station answered; it answered $answer ms after the network came back | $sound | n/a | n/a | <= 1000 | $(met "$sound" 1000) |"
done

"$tree/bin/outage_bench" resets "http://127.0.0.1:$port/live.mp3?burst=64000&reset=3&metaint=8000" \
  "$reconnections" "$folder/out.raw" >"$folder/resets" 2>>"$folder/bench.log"
cat "$folder/resets" >&2
field() { awk -v key="$1" -v n="$2" '{ for (i = 1; i < NF; i++) if ($i == key) print $(i + n) }' "$folder/resets"; }
count=$(field reconnections 1)
twice=$(field heard_twice_ms 1)
echo "| ms heard twice over $count reconnections (reset every 3 s, 4 s burst each) | $twice | n/a | n/a | 0 | $(met "$twice" 0) |"
echo "| threads before / after $count reconnections | $(field threads 1) / $(field threads 2) | n/a | n/a | no growth | $(met "$(field threads 2)" "$(field threads 1)") |"
echo "| descriptors before / after $count reconnections | $(field fds 1) / $(field fds 2) | n/a | n/a | no growth | $(met "$(field fds 2)" "$(field fds 1)") |"
echo "| resident memory (KiB) before / after $count reconnections | $(field rss_kib 1) / $(field rss_kib 2) | n/a | n/a | within the time shift's growth (1 MiB a minute) | n/a |"
