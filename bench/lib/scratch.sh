# Sourced by the bench scripts that start a station: $folder is a scratch folder, and
# the station whose process id is put into $station_pid; both are gone when the script
# ends, however it ends.
folder=$(mktemp -d)
station_pid=""
cleanup() {
  [ -n "$station_pid" ] && kill "$station_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$folder"
}
trap cleanup EXIT INT TERM
