#!/usr/bin/env bash
# Installs the build into a fresh prefix as a user would, checks the launcher, the icons
# and that the installed programs find their files beside themselves when started
# through their commands from another folder, then uninstalls and checks that exactly
# the installed files went and the user's own stayed.
#
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

readonly source_dir=$1 build_dir=$2
# shellcheck source=scripts/lib/processes.sh
source "$source_dir/scripts/lib/processes.sh"
readonly APP_ID=io.github.quillon.Quillon
readonly ICON_SIZES=(16 24 32 48 64 128 256)

# A blank in every path, as under /home/Jane Doe, so the launcher has to quote.
work=$(mktemp -d "${TMPDIR:-/tmp}/quillon install.XXXXXX")
readonly prefix="$work/prefix dir"
readonly program=$prefix/lib/quillon
xvfb_pid=""
player_pid=""

cleanup() {
  stop_process "$player_pid"
  stop_process "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
show() {  # file: for failure messages
  echo "--- $1" >&2
  cat "$1" >&2 2>/dev/null || true
}

files_in_prefix() { (cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort); }

# --- another program's files in the shared folders, which must outlive the uninstallation
mkdir -p "$prefix/bin" "$prefix/share/applications"
echo 'another program' >"$prefix/bin/other-tool"
printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other-tool\n' >"$prefix/share/applications/other.desktop"
before=$(files_in_prefix)

cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || { show "$work/install.log"; fail "the installation failed"; }

# --- where the desktop looks for them ----------------------------------------------------
launcher=$prefix/share/applications/$APP_ID.desktop
desktop-file-validate "$launcher" || fail "the launcher does not validate"
grep -qxF "Exec=\"$program/Quillon\" %U" "$launcher" || { show "$launcher"; fail "the launcher does not start $program/Quillon with the links it opens"; }
grep -qxF "Exec=\"$program/Quillon\" --find-stations" "$launcher" || { show "$launcher"; fail "the launcher's Find stations action does not start $program/Quillon --find-stations"; }
grep -qx "MimeType=.*audio/x-scpls;.*application/xspf+xml;" "$launcher" || { show "$launcher"; fail "the launcher does not open playlists"; }
grep -qxF "Icon=$APP_ID" "$launcher" || fail "the launcher does not name the icon $APP_ID"
for size in "${ICON_SIZES[@]}"; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png
  [ -f "$png" ] || fail "no icon at $size pixels"
  got=$(identify -format '%m %wx%h' "$png")
  [ "$got" = "PNG ${size}x${size}" ] || fail "the $size-pixel icon is '$got'"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$APP_ID.svg
grep -q '<svg' "$svg" || fail "no scalable icon"
for command in quillon:Quillon quillsplit:Quillsplit; do
  link=$prefix/bin/${command%%:*}
  [ -x "$program/${command#*:}" ] || fail "$program/${command#*:} is missing"
  [ "$(readlink -f "$link")" = "$(readlink -f "$program/${command#*:}")" ] || fail "$link does not lead to ${command#*:}"
done
cmp -s "$source_dir/player/favorites.m3u" "$program/favorites.m3u" || fail "the starter station list was not installed"

# --- the user's files survive a second installation ----------------------------------------
cat >"$program/favorites.m3u" <<'M3U'
#EXTM3U
#EXTINF:-1 group-title="Test",First Station
http://127.0.0.1:9/first.mp3
#EXTINF:-1 group-title="Test",Second Station
http://127.0.0.1:9/second.mp3
#EXTINF:-1 group-title="Test",Third Station
http://127.0.0.1:9/third.mp3
M3U
printf '[MAIN]\r\nVOLUME=33\r\nLAST=1\r\n' >"$program/radio_config.cfg"
cp "$program/favorites.m3u" "$work/favorites.expected"
cp "$program/radio_config.cfg" "$work/settings.expected"
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 || { show "$work/install.log"; fail "the second installation failed"; }
cmp -s "$work/favorites.expected" "$program/favorites.m3u" || fail "a second installation overwrote the user's favorites.m3u"
cmp -s "$work/settings.expected" "$program/radio_config.cfg" || fail "a second installation changed radio_config.cfg"

# --- the player, started through its command elsewhere, uses its own folder -----------------
# The working folder has files of the same names; the player must not read or write them.
elsewhere=$work/elsewhere
mkdir -p "$elsewhere"
printf '#EXTM3U\n#EXTINF:-1,Decoy Station\nhttp://127.0.0.1:9/decoy.mp3\n' >"$elsewhere/favorites.m3u"
printf '[MAIN]\r\nVOLUME=90\r\nLAST=0\r\n' >"$elsewhere/radio_config.cfg"
cp -r "$elsewhere" "$work/elsewhere.expected"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/xvfb.display" ] && break
  sleep 0.1
done
[ -s "$work/xvfb.display" ] || { show "$work/xvfb.log"; fail "Xvfb did not start"; }
DISPLAY=":$(tr -dc 0-9 <"$work/xvfb.display")"
export DISPLAY
unset WAYLAND_DISPLAY

(cd "$elsewhere" && QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy QUILLON_WINDOW_REPORT="$work/window.txt" \
  exec "$prefix/bin/quillon") >"$work/player.log" 2>&1 &
player_pid=$!
window=""
for _ in $(seq 200); do
  kill -0 "$player_pid" 2>/dev/null || { show "$work/player.log"; fail "the installed player stopped by itself"; }
  window=$(xdotool search --onlyvisible --name '^Quillon 0\.1$' 2>/dev/null | head -n 1 || true)
  [ -z "$window" ] || break
  sleep 0.1
done
[ -n "$window" ] || fail "the installed player showed no window"
# The window's class names the program, so the desktop can match it to its launcher.
wm_class=$(xprop -id "$window" WM_CLASS)
[[ "$wm_class" == *'"Quillon"' ]] || fail "the window's class is $wm_class, not the launcher's StartupWMClass Quillon"

# Closed as a user does, with its Close button at (533, 510), 75 x 25, in the client
# area, 535 pixels high at the bottom of the window (the menu bar above it); without a
# window manager the window starts at its position. An error box about an unreadable
# station list would keep the click from closing it.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 533 + 37)) $((Y + HEIGHT - 535 + 510 + 12)) click 1
for _ in $(seq 100); do
  kill -0 "$player_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$player_pid" 2>/dev/null && fail "the player did not close with its Close button"
wait "$player_pid" || { show "$work/player.log"; fail "the player ended with an error"; }
player_pid=""

grep -qxF 'selectedStation=Second Station' "$work/window.txt" ||
  { show "$work/window.txt"; fail "the player did not show its own station list at its own last station"; }
# It writes the output device at close, which the file did not have before.
settings=$program/radio_config.cfg
if ! grep -q $'^VOLUME=33\r$' "$settings" || ! grep -q $'^LAST=1\r$' "$settings" ||
  ! grep -Eq $'^Device=-?[0-9]+\r$' "$settings"; then
  show "$settings"
  fail "the player did not keep its settings in its own folder"
fi
diff -r "$work/elsewhere.expected" "$elsewhere" >&2 || fail "the player touched the working folder's files"

# --- Quillsplit, started through its command elsewhere, fills its own folder -----------------
printf '#EXTM3U\n#EXTINF:-1,Split Station\nhttp://127.0.0.1:9/split.mp3\n' >"$work/split.m3u"
(cd "$elsewhere" && "$prefix/bin/quillsplit" "$work/split.m3u") >"$work/split.log" 2>&1 ||
  { show "$work/split.log"; fail "Quillsplit failed"; }
[ -f "$program/stations/Split Station" ] || { show "$work/split.log"; fail "Quillsplit did not write $program/stations"; }
[ ! -e "$elsewhere/stations" ] || fail "Quillsplit wrote the stations folder into the working folder"

# --- uninstalling removes exactly the installation ------------------------------------------
"$source_dir/scripts/uninstall" --prefix "$prefix" >"$work/uninstall.log" 2>&1 ||
  { show "$work/uninstall.log"; fail "the uninstallation failed"; }
expected=$(printf '%s\n' "$before" lib/quillon/favorites.m3u lib/quillon/radio_config.cfg \
  "lib/quillon/stations/Split Station" | LC_ALL=C sort)
after=$(files_in_prefix)
[ "$after" = "$expected" ] || { diff <(echo "$expected") <(echo "$after") >&2 || true; fail "the uninstallation left or removed the wrong files"; }
cmp -s "$work/favorites.expected" "$program/favorites.m3u" || fail "the uninstallation changed favorites.m3u"
"$source_dir/scripts/uninstall" --prefix "$prefix" >/dev/null 2>&1 && fail "a second uninstallation found something to remove"

echo "PASS: installed, ran from the installation, uninstalled"
