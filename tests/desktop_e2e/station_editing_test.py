#!/usr/bin/python3
"""An edit of the station list as a user of a screen reader makes it, over AT-SPI and
the keyboard, on the built player.

    station_editing_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). With the station list
focused: the menu key opens its context menu, whose "Add station..." opens the
dialog; its fields are filled and whose Save is pressed through AT-SPI (the address is tried against a
local station first); Home and End choose the new station (which plays), Alt+Up moves it,
Delete removes it and Ctrl+Z brings it back, each read back from the list and from
favorites.m3u. Ctrl+H opens "Recent titles", where the title heard is read. Screenshots of
the dialog and of the recent titles land in BINARY_DIR/desktop-e2e/.
"""

import sys

import pyatspi

from atspi_session import Fatal, main, named, press, text_of, wait_for

TITLE = "Edited-Song"


def rows(stations):
    return [stations.getChildAtIndex(i).name for i in range(stations.childCount)]


def expect_rows(session, stations, expected, what):
    wait_for(f"{expected} in the list after {what}", lambda: rows(stations) == expected)
    names = [line.split(",", 1)[1] for line in (session.folder / "favorites.m3u").read_text().splitlines()
             if line.startswith("#EXTINF")]
    if names != expected:
        raise Fatal(f"favorites.m3u lists {names} after {what}, not {expected}")


def focus(session, stations):
    # A click below the last row: the list takes the focus, no station is chosen.
    session.focus_window("Quillon 0.1")
    session.click(stations, 0.5, 0.95)
    wait_for("the focus in the station list", lambda: stations.getState().contains(pyatspi.STATE_FOCUSED))


def run(session):
    port = session.station()
    station = f"http://127.0.0.1:{port}/icy?metaint=8192&title={TITLE}"
    app = session.player(f"#EXTM3U\r\n#EXTINF:-1 group-title=\"Test\",Alpha\r\n{station}\r\n"
                         f"#EXTINF:-1 group-title=\"Test\",Beta\r\n{station}&b=1\r\n".encode())
    stations = wait_for("the station list", lambda: named(app, "Stations"))
    expect_rows(session, stations, ["Alpha", "Beta"], "start-up")
    focus(session, stations)

    # The context menu, as the menu key opens it, and its "Add station..." by its letter.
    session.keys("Menu")
    session.keys("a")
    name = wait_for("the dialog's Name field", lambda: named(app, "Name", pyatspi.ROLE_TEXT))
    name.queryEditableText().setTextContents("Gamma")
    named(app, "Address", pyatspi.ROLE_TEXT).queryEditableText().setTextContents(f"{station}&g=1")
    session.screenshot("station_dialog.png")
    press(named(app, "Save", pyatspi.ROLE_PUSH_BUTTON))
    expect_rows(session, stations, ["Alpha", "Beta", "Gamma"], "Add station")

    # Home and End select the first station, then the last, the new one: the keys only
    # select, nothing plays before Enter.
    focus(session, stations)
    session.keys("Home", "End")
    session.keys("alt+Up")
    expect_rows(session, stations, ["Alpha", "Gamma", "Beta"], "Alt+Up")
    session.keys("Delete")
    expect_rows(session, stations, ["Alpha", "Beta"], "Delete")
    session.keys("ctrl+z")
    expect_rows(session, stations, ["Alpha", "Gamma", "Beta"], "Ctrl+Z")

    # Enter plays the selected station, whatever plays now; what it plays is kept among
    # the recent titles.
    session.keys("Return")
    title = named(app, "Title")
    wait_for(f"'{TITLE}' in the Title label", lambda: text_of(title) == TITLE, 20)
    session.keys("ctrl+h")
    recent = wait_for("the Recent titles list", lambda: named(app, "Recent titles", pyatspi.ROLE_TABLE))
    wait_for(f"'{TITLE}' among the recent titles",
             lambda: pyatspi.findDescendant(recent, lambda n: n is not None and n.name == TITLE))
    session.screenshot("recent_titles.png")
    print("over AT-SPI and the keyboard: the menu, Add station, Alt+Up, Delete and Ctrl+Z kept the list and "
          "favorites.m3u alike; the title heard is in Recent titles")


if __name__ == "__main__":
    sys.exit(main(run, sys.argv))
