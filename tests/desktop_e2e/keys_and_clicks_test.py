#!/usr/bin/python3
"""The window's keys and clicks as a new user meets them, on the built player with a
window manager (openbox), as a desktop has one, against a local ICY station.

    keys_and_clicks_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). At start the station list
has the keyboard focus, read over AT-SPI. On the volume bar Right raises and Left
lowers, and so does the wheel, read over MPRIS (playerctl); M mutes, which MPRIS sees
as 0 and the caption says, and again brings the volume back; so does a click on the
caption. In the list Down only
moves the selection; Enter plays. A click on another station while one plays plays
that one, a click on the one that plays stops it; the Play button is named "Stop" while
it reads so. Space on the focused About button opens About each time. Muted at close, the settings keep
the volume. A screenshot of the window muted and playing lands in
BINARY_DIR/desktop-e2e/.
"""

import subprocess
import sys
import time

import pyatspi

from atspi_session import Fatal, main, named, text_of, wait_for


def mpris(*args):
    return subprocess.run(["playerctl", "-p", "quillon", *args], capture_output=True, text=True).stdout.strip()


def expect_volume(expected, what):
    try:
        wait_for(f"MPRIS Volume {expected} {what}", lambda: mpris("volume") == f"{expected:.6f}", 5)
    except Fatal as failure:
        raise Fatal(f"{failure}: it reads {mpris('volume')}") from None


def focused(node):
    return node.getState().contains(pyatspi.STATE_FOCUSED)


def tab_to(session, node, key, what):
    """Tab (or Shift+Tab) until node has the focus, as a user of the keyboard reaches it."""
    for _ in range(10):
        if focused(node):
            return
        session.keys(key)
        time.sleep(0.2)
    wait_for(f"the focus on {what}", lambda: focused(node), 2)


def check(session):
    port = session.station()
    station = f"http://127.0.0.1:{port}/icy?metaint=8192"
    favorites = (f"#EXTM3U\r\n#EXTINF:-1,Alpha\r\n{station}&title=Alpha-Song\r\n"
                 f"#EXTINF:-1,Beta\r\n{station}&title=Beta-Song\r\n").encode()
    app = session.player(favorites, b"[MAIN]\r\nVOLUME=50\r\nLAST=0\r\n", window_manager=True)
    stations = wait_for("the station list", lambda: named(app, "Stations"))
    wait_for("the keyboard focus in the station list at start, untouched", lambda: focused(stations))

    # Space on a focused button presses that button, again once its box is closed.
    about = named(app, "About", pyatspi.ROLE_PUSH_BUTTON)
    tab_to(session, about, "Tab", "the About button")
    for time_round, closing in (("first", "Return"), ("second", "space"), ("third", "Escape")):
        session.keys("space")
        wait_for(f"the About box, {time_round} time", lambda: named(app, "OK", pyatspi.ROLE_PUSH_BUTTON))
        session.keys(closing)
        wait_for(f"the About box closed, {time_round} time", lambda: named(app, "OK", pyatspi.ROLE_PUSH_BUTTON) is None)
        wait_for("the focus back on About", lambda: focused(about))
    if mpris("status") != "Stopped":
        raise Fatal(f"Space on About played a station: MPRIS says {mpris('status')}")

    bar = named(app, "Volume", pyatspi.ROLE_SCROLL_BAR)
    tab_to(session, bar, "Tab", "the volume bar")
    expect_volume(0.50, "at start")
    session.keys("Right")
    expect_volume(0.51, "after Right")
    session.keys("Right")
    expect_volume(0.52, "after Right again")
    session.keys("Left")
    expect_volume(0.51, "after Left")
    box = bar.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2),
                    "click", "4", "click", "4"], check=True, env={"DISPLAY": session.display})
    expect_volume(0.53, "after the wheel turned up twice")
    subprocess.run(["xdotool", "click", "5"], check=True, env={"DISPLAY": session.display})
    expect_volume(0.52, "after the wheel turned down")
    session.keys("m")
    expect_volume(0.0, "muted")
    wait_for("the caption saying muted", lambda: named(app, "Muted: 52%") is not None)
    session.keys("m")
    expect_volume(0.52, "heard again")
    wait_for("the caption saying the volume", lambda: named(app, "Volume: 52%") is not None)

    # Back in the list: Down moves the selection, and nothing plays until Enter.
    tab_to(session, stations, "shift+Tab", "the station list again")
    session.keys("Down")
    wait_for("Beta selected", lambda: stations.getChildAtIndex(1).getState().contains(pyatspi.STATE_SELECTED))
    time.sleep(2)
    if mpris("status") != "Stopped":
        raise Fatal(f"a move by the keys started a station: MPRIS says {mpris('status')}")
    title = named(app, "Title")
    session.keys("Return")
    wait_for("Beta's title after Enter", lambda: text_of(title) == "Beta-Song", 20)
    wait_for("the Play button named Stop as it reads", lambda: named(app, "Stop", pyatspi.ROLE_PUSH_BUTTON))

    # A click on Alpha while Beta plays plays Alpha; a click on Alpha then stops it.
    session.click(stations.getChildAtIndex(0), 0.5, 0.5)
    wait_for("Alpha's title after a click on Alpha", lambda: text_of(title) == "Alpha-Song", 20)
    # In the list a letter finds a station: there a click on the caption mutes.
    session.click(named(app, "Volume: 52%"), 0.3, 0.5)
    expect_volume(0.0, "muted by a click on the caption")
    session.screenshot("keys-muted-playing.png")
    session.click(stations.getChildAtIndex(0), 0.5, 0.5)
    wait_for("MPRIS Stopped after a click on the station playing", lambda: mpris("status") == "Stopped")

    # Closed while muted, the settings keep the volume set.
    settings = session.folder / "radio_config.cfg"
    session.keys("ctrl+q")
    wait_for("the settings written at close", lambda: b"VOLUME=52" in settings.read_bytes(), 10)
    print("focus at start in the list; Right, Left and the wheel the right way and M muting, over MPRIS; "
          "Down only selects, Enter plays, a click switches stations and stops the one playing")


if __name__ == "__main__":
    sys.exit(main(check, sys.argv))
