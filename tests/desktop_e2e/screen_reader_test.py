#!/usr/bin/python3
"""The built player as a screen reader sees it over AT-SPI.

    screen_reader_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). Starts the accessibility
bus, a local ICY station (tests/support/fault_station.py) that announces a title, a
virtual display (Xvfb) and the player with sound to SDL's dummy driver. Finds the
station list, the Play button and the frame's labels by their accessible names,
presses Play through AT-SPI and reads the station's title back from the Title label.
"""

import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

TITLE = "Screen-Reader-Song"
NAMED_CONTROLS = ["Stations", "Volume", "Oscilloscope", "Group", "Title", "Station", "Bitrate",
                  "Play", "About", "Close", "Download Radiolist"]


class Fatal(Exception):
    pass


def wait_for(what, probe, seconds=10):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = probe()
        except Exception:  # the tree is rebuilt while the window starts
            found = None
        if found:
            return found
        time.sleep(0.1)
        # Events reach the listeners only while the main loop turns.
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


def named(root, name):
    return pyatspi.findDescendant(root, lambda node: node is not None and node.name == name)


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def run(source_dir, binary_dir, folder, children):
    log = open(folder / "log", "w")
    start(children, ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], log)
    tone = folder / "tone.mp3"
    subprocess.run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                    "sine=frequency=440:duration=4", "-ac", "2", "-ar", "44100", "-c:a", "libmp3lame",
                    "-b:a", "128k", "-id3v2_version", "0", "-write_xing", "0", "-f", "mp3", str(tone)], check=True)
    start(children, [sys.executable, str(source_dir / "tests/support/fault_station.py"), str(folder / "port"),
                     str(tone)], log)
    port = wait_for_file(folder / "port")
    address = f"http://127.0.0.1:{port}/icy?metaint=8192&title={TITLE}"

    display_file = folder / "display"
    with open(display_file, "w") as display_out:
        start(children, ["Xvfb", "-displayfd", str(display_out.fileno()), "-screen", "0", "1024x768x24",
                         "-nolisten", "tcp"], log, pass_fds=(display_out.fileno(),))
    display = ":" + wait_for_file(display_file)

    shutil.copy2(binary_dir / "bin/Quillon", folder / "Quillon")
    (folder / "favorites.m3u").write_bytes(f"#EXTM3U\r\n#EXTINF:-1,Alpha\r\n{address}\r\n".encode())
    (folder / "radio_config.cfg").write_bytes(b"[MAIN]\r\nVOLUME=50\r\nLAST=0\r\n")
    start(children, [str(folder / "Quillon")], log, DISPLAY=display, QT_QPA_PLATFORM="xcb",
          SDL_AUDIODRIVER="dummy", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")

    app = wait_for("player on the accessibility bus", player_application, 20)
    for name in NAMED_CONTROLS:
        node = wait_for(f"control named '{name}'", lambda: named(app, name))
        if not node.description:
            raise Fatal(f"'{name}' has no accessible description")
    # A combo box is named by what it has chosen, as screen readers expect to read it.
    devices = wait_for("device list", lambda: pyatspi.findDescendant(
        app, lambda node: node is not None and node.getRole() == pyatspi.ROLE_COMBO_BOX))
    if devices.name != "Default" or not devices.description:
        raise Fatal(f"device list named '{devices.name}', described '{devices.description}'")
    # Every label of the frame has a name of its own, none the frame's caption.
    station = named(app, "Station")
    wait_for("'not playing' in the Station label", lambda: text_of(station) == "not playing")

    stations = named(app, "Stations")
    if stations.childCount < 1:
        raise Fatal("the station list has no rows")
    # What a screen reader speaks: the text inserted into the Title label.
    announced = []
    pyatspi.Registry.registerEventListener(
        lambda event: event.source is not None and event.source.name == "Title" and announced.append(event.any_data),
        "object:text-changed:insert")
    play = named(app, "Play")
    action = play.queryAction()
    press = next(i for i in range(action.nActions) if action.getName(i) in ("Press", "press", "click"))
    action.doAction(press)

    title = named(app, "Title")
    if not title.getState().contains(pyatspi.STATE_SHOWING):
        raise Fatal("the Title label is not showing")
    wait_for(f"'{TITLE}' in the Title label", lambda: text_of(title) == TITLE, 20)
    heard = wait_for("the new title announced", lambda: [text for text in announced if TITLE in text])
    print(f"over AT-SPI: every control named and described; Play pressed; title read and announced: {heard}")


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
            child.kill()
            child.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
