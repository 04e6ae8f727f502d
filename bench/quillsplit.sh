#!/usr/bin/env bash
# How long Quillsplit takes to turn a playlist of 100,000 stations into its stations
# folder, against write_files (bench/baseline/write_files.cpp), a plain program that
# only creates and writes the same files: same names, same bytes, taken from
# Quillsplit's own output of a first run. Every timed run starts in a fresh empty
# folder; the two programs take turns so that the machine's load falls on both.
# Then the peak memory (resident set) of both in that first run, and Quillsplit's peak
# memory on a playlist whose one entry has a name of 200 MiB, against that line's
# length: Quillsplit reads a playlist as a stream, so its memory may follow the
# longest line, never the file.
#
#   bench/quillsplit.sh BUILD_DIR     (BUILD_DIR holds bin/Quillsplit)
#
# write_files is taken from BUILD_DIR/bin when it is there, else built in the
# benchmark tree (see bench/micro/build). Prints three Markdown table rows (what |
# ours | reference | ratio | goal | met), times as medians of 3 runs (QUICK=1: one);
# progress on stderr.
set -euo pipefail
export LC_ALL=C

build=${1:?usage: bench/quillsplit.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
runs=3
[ "${QUICK:-0}" = 1 ] && runs=1
readonly COUNT=100000
readonly GOAL=1.3
readonly MEMORY_GOAL=2
readonly LONG_LINE_MIB=200
readonly LONG_LINE_GOAL=4

say() { echo "quillsplit.sh: $*" >&2; }
fail() {
  say "$*"
  exit 1
}

[ -x /usr/bin/time ] || "$here/../scripts/setup" >&2
splitter=$build/bin/Quillsplit
[ -x "$splitter" ] || fail "$splitter is missing; build Quillsplit first"
writer=$build/bin/write_files
if [ ! -x "$writer" ]; then
  say "building write_files"
  writer=$("$here/micro/build" "$build" write_files)/bin/write_files
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-quillsplit.XXXXXX")
trap 'rm -rf "$work"' EXIT

say "writing a playlist of $COUNT stations"
python3 "$here/baseline/make_playlist.py" "$COUNT" "$work/stations.m3u"

# Quillsplit writes its folder beside its own executable.
fresh_splitter() {  # folder
  rm -rf "$1"
  mkdir -p "$1"
  cp "$splitter" "$1/Quillsplit"
}
split_into() {  # folder
  "$1/Quillsplit" "$work/stations.m3u" >"$1/out.log" 2>&1 || {
    sed 's/^/    /' "$1/out.log" >&2
    fail "Quillsplit failed in $1"
  }
}
# Runs a command with its output in FILE and prints its peak resident set in KiB and
# its exit code. GNU time is small: what it was before it started the command (the
# kernel counts that too) is about a megabyte, the same for every command.
peak_kib() {  # FILE COMMAND...
  local out=$1 code=0
  shift
  /usr/bin/time -f %M -o "$work/peak" "$@" >"$out" 2>&1 || code=$?
  echo "$(tail -n 1 "$work/peak") $code"
}
mib() { awk -v k="$1" 'BEGIN { printf "%.1f MB", k / 1024 }'; }

# --- the first run gives the files the baseline writes -----------------------------------
fresh_splitter "$work/first"
read -r ours_kib code < <(peak_kib "$work/first/out.log" "$work/first/Quillsplit" "$work/stations.m3u")
[ "$code" = 0 ] || fail "Quillsplit failed in $work/first: $(head -c 2000 "$work/first/out.log")"
files=$(find "$work/first/stations" -maxdepth 1 -type f | wc -l)
[ "$files" -eq "$COUNT" ] || fail "Quillsplit wrote $files station files, not $COUNT"
python3 - "$work/first/stations" "$work/manifest" <<'PY'
import os
import sys

folder, manifest = (os.fsencode(arg) for arg in sys.argv[1:])
with open(manifest, "wb") as out:
    for name in os.listdir(folder):
        with open(os.path.join(folder, name), "rb") as f:
            content = f.read()
        if b"\0" in name or b"\0" in content:
            sys.exit(f"quillsplit.sh: {name!r} holds a NUL, which the manifest cannot carry")
        out.write(name + b"\0" + content + b"\0")
PY
read -r base_kib code < <(peak_kib "$work/check.log" "$writer" "$work/manifest" "$work/check")
[ "$code" = 0 ] || fail "write_files failed: $(cat "$work/check.log")"
diff -r "$work/first/stations" "$work/check" >/dev/null || fail "write_files wrote other files than Quillsplit did"
rm -rf "$work/first" "$work/check"

# --- the timed runs ----------------------------------------------------------------------
now_us() { echo "${EPOCHREALTIME/./}"; }
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

ours=()
base=()
for ((i = 1; i <= runs; i++)); do
  fresh_splitter "$work/run"
  # What earlier runs left to write back lands on neither program's time.
  sync -f "$work"
  start=$(now_us)
  split_into "$work/run"
  ours+=($((($(now_us) - start) / 1000)))
  rm -rf "$work/run"

  mkdir -p "$work/run"
  sync -f "$work"
  start=$(now_us)
  "$writer" "$work/manifest" "$work/run/stations" >/dev/null
  base+=($((($(now_us) - start) / 1000)))
  rm -rf "$work/run"
  say "run $i: Quillsplit ${ours[-1]} ms, write_files ${base[-1]} ms"
done

ours_ms=$(median "${ours[@]}")
base_ms=$(median "${base[@]}")
ratio=$(awk -v a="$ours_ms" -v b="$base_ms" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
met=$(awk -v r="$ratio" -v g="$GOAL" 'BEGIN { print (r <= g) ? "yes" : "no" }')
echo "| Quillsplit, playlist of 100,000 stations | $ours_ms ms | $base_ms ms (plain C++ writing the same files) | $ratio | <= $GOAL | $met |"

ratio=$(awk -v a="$ours_kib" -v b="$base_kib" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
met=$(awk -v r="$ratio" -v g="$MEMORY_GOAL" 'BEGIN { print (r <= g) ? "yes" : "no" }')
echo "| Quillsplit peak memory, playlist of 100,000 stations | $(mib "$ours_kib") | $(mib "$base_kib") (the same plain program) | $ratio | <= $MEMORY_GOAL | $met |"

# --- one entry whose name is as long as the playlist -------------------------------------
say "writing a playlist whose one entry has a name of $LONG_LINE_MIB MiB"
python3 - "$work/long.m3u" "$LONG_LINE_MIB" <<'PY'
import sys

path, mib = sys.argv[1], int(sys.argv[2])
with open(path, "wb") as out:
    out.write(b"#EXTINF:-1,")
    out.write(b"A" * (mib << 20))
    out.write(b"\nhttp://long.example/\n")
PY
rm -f "$work/stations.m3u" "$work/manifest"
fresh_splitter "$work/long"
# The name is cut to a file name, and then its path is longer than a station path may
# be: the run ends with "Invalid filename", and its report quotes the name's start.
read -r long_kib code < <(peak_kib "$work/long/out.log" "$work/long/Quillsplit" "$work/long.m3u")
message_bytes=$(wc -c <"$work/long/out.log")
say "long name: exit code $code, $message_bytes bytes of output"
[ "$message_bytes" -lt 4096 ] || fail "Quillsplit wrote $message_bytes bytes of messages about the long name"
line_kib=$(((LONG_LINE_MIB << 10) + 1))
ratio=$(awk -v a="$long_kib" -v b="$line_kib" 'BEGIN { printf "%.2f", a / b }')
met=$(awk -v r="$ratio" -v g="$LONG_LINE_GOAL" 'BEGIN { print (r <= g) ? "yes" : "no" }')
echo "| Quillsplit peak memory, playlist of one entry named by $LONG_LINE_MIB MiB | $(mib "$long_kib") | $(mib "$line_kib") (its longest line) | $ratio | <= $LONG_LINE_GOAL | $met |"
