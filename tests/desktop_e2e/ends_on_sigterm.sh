#!/usr/bin/env bash
# The player ends when it is asked to (SIGTERM at logout, kill): nothing it loads may
# catch the signal and carry on. Usage: ends_on_sigterm.sh BINARY_DIR
set -euo pipefail

folder=$(mktemp -d)
player_pid=""
cleanup() {
  if [ -n "$player_pid" ]; then kill -KILL "$player_pid" 2>/dev/null || true; fi
  rm -rf "$folder"
}
trap cleanup EXIT

cp "$1/bin/Quillon" "$folder/"
printf '#EXTM3U\r\n#EXTINF:-1,One\r\nhttp://127.0.0.1:1/one\r\n' > "$folder/favorites.m3u"
QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$folder/Quillon" >"$folder/log" 2>&1 &
player_pid=$!

# The audio output opens during start-up; give it time to be up.
sleep 2
kill -0 "$player_pid" || { echo "the player did not start:"; cat "$folder/log"; exit 1; }
kill -TERM "$player_pid"
for _ in $(seq 50); do
  if ! kill -0 "$player_pid" 2>/dev/null; then
    player_pid=""
    exit 0
  fi
  sleep 0.1
done
echo "the player was still running 5 s after SIGTERM"
exit 1
