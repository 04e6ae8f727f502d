#!/usr/bin/env bash
# How fast a station starts: runs quillplay RUNS times against URL on the no-sound
# device and reports, per run and as the median, the milliseconds until the stream
# was open and until it was playing.
#
#   bench/first_sound.sh URL [RUNS] [QUILLPLAY]
set -euo pipefail
url=${1:?usage: bench/first_sound.sh URL [RUNS] [QUILLPLAY]}
runs=${2:-10}
quillplay=${3:-"$(dirname "$0")/../build/bin/quillplay"}

open_ms=()
playing_ms=()
for ((i = 1; i <= runs; i++)); do
  out=$("$quillplay" "$url" 1 0 2>&1) || { echo "run $i failed:"; echo "$out"; exit 1; }
  connecting=$(sed -n 's/^\[ *\([0-9]*\) ms\] connecting to.*/\1/p' <<<"$out" | head -1)
  open=$(sed -n 's/^\[ *\([0-9]*\) ms\] stream open/\1/p' <<<"$out" | head -1)
  playing=$(sed -n 's/^\[ *\([0-9]*\) ms\] state: playing/\1/p' <<<"$out" | head -1)
  if [ -z "$open" ] || [ -z "$playing" ]; then echo "run $i never played:"; echo "$out"; exit 1; fi
  open_ms+=($((open - connecting)))
  playing_ms+=($((playing - connecting)))
  echo "run $i: open after $((open - connecting)) ms, playing after $((playing - connecting)) ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median: open after $(median "${open_ms[@]}") ms, playing after $(median "${playing_ms[@]}") ms"
