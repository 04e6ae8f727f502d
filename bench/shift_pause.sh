#!/usr/bin/env bash
# The time shift's cost: the local demo station (icecast2 fed by ffmpeg, MP3 at
# 128 kbit/s) heard by two programs side by side for SECONDS, one playing it and one
# paused from its first sound on, which keeps downloading into its time shift
# (bench/shift_pause_bench.cpp, no sound device). Prints Markdown table rows: CPU
# seconds per minute and resident memory of the paused stream against the playing
# one, and the cache file the paused one has on disk at the end.
#
#   bench/shift_pause.sh BUILD_DIR [SECONDS]
#
# SECONDS defaults to $SHIFT_SECONDS, else 3600 (an hour), or 60 with QUICK=1. The
# time shift keeps 16 MiB in memory before it writes to its cache file: at 128 kbit/s
# that is 17 minutes, so runs shorter than that measure the memory part only.
set -euo pipefail
export LC_ALL=C
build=${1:?usage: bench/shift_pause.sh BUILD_DIR [SECONDS]}
here=$(cd "$(dirname "$0")" && pwd)
default=3600
[ "${QUICK:-0}" = 1 ] && default=60
seconds=${2:-${SHIFT_SECONDS:-$default}}
# shellcheck source=bench/lib/scratch.sh
source "$here/lib/scratch.sh"

tree=$("$here/micro/build" "$build" shift_pause_bench)
"$here/../scripts/demo-station" --port 0 --quiet --url-file "$folder/url" >"$folder/station.log" 2>&1 &
station_pid=$!
for _ in $(seq 100); do [ -s "$folder/url" ] && break; sleep 0.2; done
[ -s "$folder/url" ] || { echo "the demo station did not start:" >&2; cat "$folder/station.log" >&2; exit 1; }
url=$(cat "$folder/url")

echo "shift_pause: $seconds s of $url, playing and paused" >&2
"$tree/bin/shift_pause_bench" "$url" "$seconds" play >"$folder/play" &
play_pid=$!
"$tree/bin/shift_pause_bench" "$url" "$seconds" pause >"$folder/pause"
wait "$play_pid"
cat "$folder/play" "$folder/pause" >&2

field() { awk -v key="$2" '{ for (i = 1; i < NF; i++) if ($i == key) print $(i + 1) }' "$folder/$1"; }
per_minute() { awk -v s="$1" -v t="$seconds" 'BEGIN { printf "%.2f", 60 * s / t }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
met() { awk -v r="$1" -v g="$2" 'BEGIN { if (r == "n/a") print "n/a"; else print (r <= g ? "yes" : "no") }'; }

cpu_pause=$(per_minute "$(field pause cpu_s)")
cpu_play=$(per_minute "$(field play cpu_s)")
cpu_ratio=$(ratio "$cpu_pause" "$cpu_play")
rss_pause=$(field pause rss_kib)
rss_play=$(field play rss_kib)
rss_ratio=$(ratio "$rss_pause" "$rss_play")
disk_pause=$(field pause disk_kib)
kept=$(field pause kept_ms)
echo "| CPU seconds per minute, a station paused against playing ($seconds s, library alone) | $cpu_pause | $cpu_play | $cpu_ratio | <= 1.0 × playing | $(met "$cpu_ratio" 1.0) |"
echo "| resident memory (KiB), a station paused against playing ($seconds s) | $rss_pause | $rss_play | $rss_ratio | <= 1.1 × playing | $(met "$rss_ratio" 1.1) |"
echo "| cache file on disk (KiB) after $seconds s paused, $((kept / 1000)) s kept | $disk_pause | n/a | n/a | <= 262144 (SHIFT_DISK) | $(met "$disk_pause" 262144) |"
