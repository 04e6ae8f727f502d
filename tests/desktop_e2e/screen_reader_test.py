#!/usr/bin/python3
"""The built player as a screen reader sees it over AT-SPI.

    screen_reader_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). Starts the accessibility
bus, a local ICY station (tests/support/fault_station.py) that announces a title, a
virtual display (Xvfb) and the player with sound to SDL's dummy driver. Finds the
station list, the Play button and the frame's labels by their accessible names,
presses Play through AT-SPI and reads the station's title back from the Title label.
"""

import sys

import pyatspi

from atspi_session import Fatal, main, named, press, text_of, wait_for

TITLE = "Screen-Reader-Song"
NAMED_CONTROLS = ["Stations", "Volume", "Oscilloscope", "Group", "Title", "Station", "Bitrate",
                  "Play", "About", "Close", "Download Radiolist"]


def run(session):
    port = session.station()
    address = f"http://127.0.0.1:{port}/icy?metaint=8192&title={TITLE}"
    app = session.player(f"#EXTM3U\r\n#EXTINF:-1,Alpha\r\n{address}\r\n".encode())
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
    press(named(app, "Play"))

    title = named(app, "Title")
    if not title.getState().contains(pyatspi.STATE_SHOWING):
        raise Fatal("the Title label is not showing")
    wait_for(f"'{TITLE}' in the Title label", lambda: text_of(title) == TITLE, 20)
    heard = wait_for("the new title announced", lambda: [text for text in announced if TITLE in text])
    print(f"over AT-SPI: every control named and described; Play pressed; title read and announced: {heard}")


if __name__ == "__main__":
    sys.exit(main(run, sys.argv))
