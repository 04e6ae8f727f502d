#!/usr/bin/env bash
# Find stations: from the Enter key to the first results shown, 10,000 matches from a
# local directory over HTTPS (bench/find_stations_bench.cpp). Builds the program in
# the benchmark tree (bench/micro/build) and prints its Markdown table row.
#
#   bench/find_stations.sh BUILD_DIR        (QUICK=1: 3 runs instead of 7)
set -euo pipefail
build=${1:?usage: bench/find_stations.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
runs=7
[ "${QUICK:-0}" = 1 ] && runs=3
tree=$("$here/micro/build" "$build" find_stations_bench)
QT_QPA_PLATFORM=offscreen "$tree/bin/find_stations_bench" "$runs"
