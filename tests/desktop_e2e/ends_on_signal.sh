#!/usr/bin/env bash
# The player ends when it is asked to (SIGTERM at logout, SIGINT from Ctrl+C, SIGHUP
# from a closed terminal) the way Close ends it: within 2 s, with exit code 0, and
# with its settings written. Usage: ends_on_signal.sh BINARY_DIR SIGNAL
set -euo pipefail

folder=$(mktemp -d)
player_pid=""
cleanup() {
  if [ -n "$player_pid" ]; then kill -KILL "$player_pid" 2>/dev/null || true; fi
  rm -rf "$folder"
}
trap cleanup EXIT

cp "$1/bin/Quillon" "$folder/"
printf '#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://127.0.0.1:1/one\r\n#EXTINF:-1,Two\r\nhttp://127.0.0.1:1/two\r\n' \
  > "$folder/favorites.m3u"
printf '[MAIN]\r\nVOLUME=37\r\nLAST=1\r\n' > "$folder/radio_config.cfg"
# No session bus: the player says so on one line and runs on.
env -u DBUS_SESSION_BUS_ADDRESS DISPLAY= QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  "$folder/Quillon" >"$folder/log" 2>&1 &
player_pid=$!

# The audio output opens during start-up; give it time to be up.
sleep 2
kill -0 "$player_pid" || { echo "the player did not start:"; cat "$folder/log"; exit 1; }
rm "$folder/radio_config.cfg"
kill "-$2" "$player_pid"
for _ in $(seq 20); do
  kill -0 "$player_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$player_pid" 2>/dev/null; then
  echo "the player was still running 2 s after SIG$2"
  exit 1
fi
status=0
wait "$player_pid" || status=$?
player_pid=""
[ "$status" -eq 0 ] || { echo "the player ended with $status after SIG$2:"; cat "$folder/log"; exit 1; }
[ -f "$folder/radio_config.cfg" ] || { echo "no settings written after SIG$2"; exit 1; }
expected=$(printf '[MAIN]\r\nVOLUME=37\r\nLAST=1\r\nDevice=1\r\n')
[ "$(cat "$folder/radio_config.cfg")" = "$expected" ] || {
  echo "settings after SIG$2:"; od -c "$folder/radio_config.cfg"; exit 1; }
grep -q "session bus" "$folder/log" || { echo "no line about the missing session bus:"; cat "$folder/log"; exit 1; }
