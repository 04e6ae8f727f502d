#!/usr/bin/python3
"""Find stations in the built player, over AT-SPI, with a real station heard.

    find_stations_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). Starts the accessibility
bus, the local demo station (scripts/demo-station: icecast2 fed by ffmpeg, a 440 Hz
tone), the test directory (tests/support/directory_server.py over HTTPS, with a
station "Local Tone" that points at the demo station), a virtual display (Xvfb) and a
copy of the player, its sound to SDL's disk driver. Checks that the directory hears
nothing before Ctrl+F; then, through AT-SPI, types a name, presses Search, picks the
row, presses Listen: the frame names the station, the tone is heard and the directory
counts one click. Add to my stations writes the entry with its directory id. A
screenshot of the window is kept in BINARY_DIR/desktop-e2e/find_stations.png.
"""

import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import pyatspi
from gi.repository import GLib

NAME = "Local Tone"
UUID = "00000bb9-0000-4000-8000-000000000bb9"


class Fatal(Exception):
    pass


def wait_for(what, probe, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree is rebuilt while windows open
            found = None
        if found:
            return found
        time.sleep(0.1)
        while GLib.MainContext.default().iteration(False):
            pass
    raise Fatal(f"no {what} within {seconds} s")


def start(children, args, log, pass_fds=(), **env):
    children.append(subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                     env={**os.environ, **env}))
    return children[-1]


def wait_for_file(path, seconds=10):
    return wait_for(str(path), lambda: path.exists() and path.read_text().strip(), seconds)


def player_application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.name.lower() == "quillon"), None)


def named(root, name, role=None):
    return pyatspi.findDescendant(
        root, lambda node: node is not None and node.name == name and (role is None or node.getRole() == role))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press", "click")))


def directory_stats(folder):
    port = json.loads((folder / "ports").read_text())["control"]
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/stats", timeout=5) as answer:
        return json.load(answer)


def xdotool(display, *args):
    subprocess.run(["xdotool", *args], check=True, env={**os.environ, "DISPLAY": display})


def run(source_dir, binary_dir, folder, children):
    log = open(folder / "log", "w")
    start(children, ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], log)
    start(children, [str(source_dir / "scripts/demo-station"), "--port", "0", "--quiet", "--url-file",
                     str(folder / "station_url")], log)
    stream = wait_for_file(folder / "station_url", 30)
    directory = folder / "directory"
    directory.mkdir()
    start(children, [sys.executable, str(source_dir / "tests/support/directory_server.py"), str(directory),
                     "Quillon/0.1", "0", stream], log)
    tls = json.loads(wait_for_file(directory / "ports", 20))["tls"]

    display_file = folder / "display"
    with open(display_file, "w") as display_out:
        start(children, ["Xvfb", "-displayfd", str(display_out.fileno()), "-screen", "0", "1024x768x24",
                         "-nolisten", "tcp"], log, pass_fds=(display_out.fileno(),))
    display = ":" + wait_for_file(display_file)

    program = folder / "program"
    program.mkdir()
    shutil.copy2(binary_dir / "bin/Quillon", program / "Quillon")
    (program / "favorites.m3u").write_bytes(b"#EXTM3U\r\n#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1:9/a\r\n")
    heard = folder / "heard.raw"
    start(children, [str(program / "Quillon")], log, DISPLAY=display, QT_QPA_PLATFORM="xcb",
          SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(heard), QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
          QUILLON_DIRECTORY_SERVERS=f"https://127.0.0.1:{tls}", QUILLON_DIRECTORY_CA_FILE=str(directory / "ca.pem"))

    app = wait_for("player on the accessibility bus", player_application, 20)
    wait_for("the station list", lambda: named(app, "Stations"))
    time.sleep(1)
    if directory_stats(directory)["requests"]:
        raise Fatal(f"the directory was asked before the window opened: {directory_stats(directory)['queries']}")

    # Ctrl+F as a user presses it, into the focused main window.
    xdotool(display, "search", "--sync", "--name", r"^Quillon 0\.1$", "windowfocus", "--sync")
    xdotool(display, "key", "ctrl+f")
    field = wait_for("the Name field", lambda: named(app, "Name", pyatspi.ROLE_TEXT))
    field.queryEditableText().setTextContents(NAME)
    press(named(app, "Search", pyatspi.ROLE_PUSH_BUTTON))
    table = wait_for("the table of stations found", lambda: named(app, "Stations found"))
    cell = wait_for(f"a row '{NAME}'", lambda: named(table, NAME))
    status = named(app, "Status")
    try:
        wait_for("'1 station found.'", lambda: text_of(status) == "1 station found.")
    except Fatal:
        raise Fatal(f"the status reads {text_of(status)!r}")
    # The row is picked with the mouse where AT-SPI says it stands.
    x, y, width, height = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    xdotool(display, "mousemove", str(x + width // 2), str(y + height // 2), "click", "1")
    listen = named(app, "Listen", pyatspi.ROLE_PUSH_BUTTON)
    wait_for("Listen enabled", lambda: listen.getState().contains(pyatspi.STATE_ENABLED))
    press(listen)

    station = named(app, "Station", pyatspi.ROLE_LABEL)
    wait_for(f"'{NAME}' in the frame", lambda: text_of(station) in (NAME, "Quillon Demo Radio"), 20)
    wait_for("the tone heard", lambda: heard.exists() and heard.stat().st_size > 4 * 176400, 20)
    level = subprocess.run([sys.executable, str(source_dir / "scripts/lib/heard.py"), str(heard), "--expect-hz", "440"],
                           capture_output=True, text=True)
    if level.returncode != 0 or "440" not in level.stdout:
        raise Fatal(f"no 440 Hz tone heard: {level.stdout} {level.stderr}")
    wait_for("one click counted", lambda: directory_stats(directory)["clicks"].get(UUID) == 1)

    press(named(app, "Add to my stations", pyatspi.ROLE_PUSH_BUTTON))
    wait_for("the station added", lambda: text_of(status) == f"\"{NAME}\" is added to your stations.")
    written = (program / "favorites.m3u").read_bytes().decode()
    entry = f"#EXTINF:-1 radio-browser-uuid=\"{UUID}\" group-title=\"local\",{NAME}\r\n{stream}\r\n"
    if not written.endswith(entry):
        raise Fatal(f"favorites.m3u reads {written!r}")
    if directory_stats(directory)["clicks"].get(UUID) != 1:
        raise Fatal("a second click was counted")

    shots = binary_dir / "desktop-e2e"
    shots.mkdir(exist_ok=True)
    subprocess.run(["import", "-window", "root", str(shots / "find_stations.png")], check=True,
                   env={**os.environ, "DISPLAY": display})
    print(f"found, heard ({level.stdout.splitlines()[-1]}), counted once and added; screenshot in {shots}")


def main():
    source_dir, binary_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    children = []
    folder = pathlib.Path(tempfile.mkdtemp())
    try:
        run(source_dir, binary_dir, folder, children)
        return 0
    except Fatal as failure:
        print(f"FAILED: {failure}")
        print("--- log:")
        print((folder / "log").read_text(errors="replace"))
        return 1
    finally:
        for child in reversed(children):
            child.terminate()
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
