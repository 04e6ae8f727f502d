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
import subprocess
import sys
import time
import urllib.request

import pyatspi

from atspi_session import Fatal, main, named, press, text_of, wait_for

NAME = "Local Tone"
UUID = "00000bb9-0000-4000-8000-000000000bb9"


def directory_stats(folder):
    port = json.loads((folder / "ports").read_text())["control"]
    with urllib.request.urlopen(f"http://127.0.0.1:{port}/stats", timeout=5) as answer:
        return json.load(answer)


def run(session):
    folder = session.folder
    session.accessibility_bus()
    session.start([str(session.source_dir / "scripts/demo-station"), "--port", "0", "--quiet", "--url-file",
                   str(folder / "station_url")])
    stream = session.wait_for_file(folder / "station_url", 30)
    directory = folder / "directory"
    directory.mkdir()
    session.start([sys.executable, str(session.source_dir / "tests/support/directory_server.py"), str(directory),
                   "Quillon/0.1", "0", stream])
    tls = json.loads(session.wait_for_file(directory / "ports", 20))["tls"]
    heard = folder / "heard.raw"
    app = session.player(b"#EXTM3U\r\n#EXTINF:-1 group-title=\"Jazz\",Alpha\r\nhttp://127.0.0.1:9/a\r\n",
                         SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(heard),
                         QUILLON_DIRECTORY_SERVERS=f"https://127.0.0.1:{tls}",
                         QUILLON_DIRECTORY_CA_FILE=str(directory / "ca.pem"))
    wait_for("the station list", lambda: named(app, "Stations"))
    time.sleep(1)
    if directory_stats(directory)["requests"]:
        raise Fatal(f"the directory was asked before the window opened: {directory_stats(directory)['queries']}")

    # Ctrl+F as a user presses it, into the focused main window.
    session.focus_window("Quillon 0.1")
    session.keys("ctrl+f")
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
    session.click(cell, 0.5, 0.5)
    listen = named(app, "Listen", pyatspi.ROLE_PUSH_BUTTON)
    wait_for("Listen enabled", lambda: listen.getState().contains(pyatspi.STATE_ENABLED))
    press(listen)

    station = named(app, "Station", pyatspi.ROLE_LABEL)
    wait_for(f"'{NAME}' in the frame", lambda: text_of(station) in (NAME, "Quillon Demo Radio"), 20)
    wait_for("the tone heard", lambda: heard.exists() and heard.stat().st_size > 4 * 176400, 20)
    level = subprocess.run([sys.executable, str(session.source_dir / "scripts/lib/heard.py"), str(heard),
                            "--expect-hz", "440"],
                           capture_output=True, text=True)
    if level.returncode != 0 or "440" not in level.stdout:
        raise Fatal(f"no 440 Hz tone heard: {level.stdout} {level.stderr}")
    wait_for("one click counted", lambda: directory_stats(directory)["clicks"].get(UUID) == 1)

    press(named(app, "Add to my stations", pyatspi.ROLE_PUSH_BUTTON))
    wait_for("the station added", lambda: text_of(status) == f"\"{NAME}\" is added to your stations.")
    written = (folder / "favorites.m3u").read_bytes().decode()
    entry = f"#EXTINF:-1 radio-browser-uuid=\"{UUID}\" group-title=\"local\",{NAME}\r\n{stream}\r\n"
    if not written.endswith(entry):
        raise Fatal(f"favorites.m3u reads {written!r}")
    if directory_stats(directory)["clicks"].get(UUID) != 1:
        raise Fatal("a second click was counted")

    session.screenshot("find_stations.png")
    print(f"found, heard ({level.stdout.splitlines()[-1]}), counted once and added; screenshot in desktop-e2e/")


if __name__ == "__main__":
    sys.exit(main(run, sys.argv))
