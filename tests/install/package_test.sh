#!/usr/bin/env bash
# The Debian package as built from this tree: made by cpack, checked by lintian (no
# errors), its launcher by desktop-file-validate and its AppStream metadata by
# appstreamcli; then unpacked into a folder as dpkg would lay it out, where both
# programs answer --help and --version, and the manual pages read. Run there by an
# ordinary user, who may not write in the program folder: Quillsplit writes its stations
# into the user's data folder, the player reads them, keeps its settings in the user's
# config folder, and finds them at its next start.
#
# Usage: package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail

readonly source_dir=$1 build_dir=$2
# shellcheck source=scripts/lib/processes.sh
source "$source_dir/scripts/lib/processes.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/quillon-package.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/quillon_*_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single quillon_<version>_<arch>.deb: ${debs[*]}"
deb=${debs[0]}

lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges" || true
lintian --fail-on error "$deb" >/dev/null 2>&1 || fail "lintian finds errors"

root=$work/root
dpkg-deb -x "$deb" "$root"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libsdl2-2.0-0 libcurl4 libavcodec59; do
  [[ $depends == *"$library "* ]] || fail "Depends lacks $library: $depends"
done

launcher=$root/usr/share/applications/io.github.quillon.Quillon.desktop
desktop-file-validate "$launcher" || fail "the launcher does not validate"
grep -qxF "Exec=/usr/lib/quillon/Quillon %U" "$launcher" || fail "the launcher does not start /usr/lib/quillon/Quillon"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.quillon.Quillon.metainfo.xml" ||
  fail "the AppStream metadata does not validate"

# The commands are links into the program folder; run through the unpacked tree.
[ "$(readlink "$root/usr/bin/quillon")" = ../lib/quillon/Quillon ] || fail "/usr/bin/quillon links elsewhere"
version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/lib/quillon/Quillon" --version)
[[ $version == "Quillon $(dpkg-deb -f "$deb" Version)" ]] || fail "quillon --version says '$version'"
env -u DISPLAY "$root/usr/lib/quillon/Quillon" --help | grep -q "^Usage: quillon " || fail "quillon --help"
"$root/usr/lib/quillon/Quillsplit" --help | grep -q "^Usage: Quillsplit " || fail "quillsplit --help"
for page in quillon quillsplit; do
  man -l "$root/usr/share/man/man1/$page.1.gz" 2>"$work/man.log" | grep -q "SYNOPSIS" || fail "man $page: $(cat "$work/man.log")"
  [ ! -s "$work/man.log" ] || fail "man $page warns: $(cat "$work/man.log")"
done
# --- as an ordinary user, who may not write in the program folder ------------------------
# Root may write anywhere: the run drops to nobody. The folder is made read-only too, so
# that a developer who owns the unpacked tree meets the same.
chmod -R a-w "$root/usr/lib/quillon"
chmod 755 "$work"
home=$work/home
mkdir -p "$home"
as_user=(env)
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$home"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups env)
fi
as_user+=(-i HOME="$home" PATH=/usr/bin:/bin)
printf '#EXTINF:-1,Local Tone\nhttp://127.0.0.1:8000/tone\n' >"$home/list.m3u"
(cd "$home" && "${as_user[@]}" "$root/usr/bin/quillsplit" list.m3u) >"$work/split.out" 2>&1 ||
  { cat "$work/split.out" >&2; fail "quillsplit failed as an ordinary user"; }
stations=$home/.local/share/quillon/stations
[ "$(head -n 1 "$work/split.out")" = "$stations" ] || fail "quillsplit's first line is not $stations: $(cat "$work/split.out")"
[ -f "$stations/Local Tone" ] || fail "no station file in $stations"

# The player, twice: on Qt's offscreen platform, silent, ended by SIGTERM as a logout
# ends it (the settings are written as at Close).
run_player() {  # log file
  local pid
  "${as_user[@]}" QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy "$root/usr/bin/quillon" >"$1" 2>&1 &
  pid=$!
  sleep 3
  kill -0 "$pid" 2>/dev/null || { cat "$1" >&2; fail "the player stopped by itself"; }
  stop_process "$pid" 5
}
settings=$home/.config/quillon/radio_config.cfg
run_player "$work/player1.log"
[ -f "$settings" ] || { cat "$work/player1.log" >&2; fail "no settings at $settings"; }
grep -q "Unable to write" "$work/player1.log" && { cat "$work/player1.log" >&2; fail "a write failed"; }
sed -i 's/^VOLUME=.*/VOLUME=37/' "$settings"
run_player "$work/player2.log"
grep -qx "VOLUME=37" "$settings" || { cat "$settings" >&2; fail "the second start did not keep the volume the first left"; }
[ ! -e "$root/usr/lib/quillon/radio_config.cfg" ] || fail "a file was written into the program folder"
echo "package ok: $(basename "$deb")"
