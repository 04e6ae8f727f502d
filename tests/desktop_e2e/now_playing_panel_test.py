#!/usr/bin/python3
"""The panel beside the station list as a screen reader meets it, on the built player
under a window manager (openbox) against the local demo station (scripts/demo-station).

    now_playing_panel_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). The panel shows the station's
name; Pause, pressed through AT-SPI, turns into Resume, and the position bar's
description says how far behind live the sound is ("5 seconds behind live"), growing
while paused; Live, pressed through AT-SPI, brings it back to "live" and the sound goes
on. Screenshots of the window playing and paused land in BINARY_DIR/desktop-e2e/.
"""

import re
import sys
import time

import pyatspi

from atspi_session import Fatal, main, named, press, wait_for

STATION = "Quillon Demo Radio"


def seconds_behind(description):
    """How far behind live a description says, in seconds; None when it is not one."""
    if description == "live":
        return 0
    found = re.fullmatch(r"(?:(\d+) minutes? ?)?(?:(\d+) seconds?)? behind live", description)
    if not found or not any(found.groups()):
        return None
    minutes, seconds = (int(part or 0) for part in found.groups())
    return minutes * 60 + seconds


def check(session):
    session.accessibility_bus()
    url_file = session.folder / "station-url"
    session.start([str(session.source_dir / "scripts/demo-station"), "--port", "0", "--quiet",
                   "--url-file", str(url_file)])
    url = session.wait_for_file(url_file, 30)
    favorites = f"#EXTM3U\r\n#EXTINF:-1 group-title=\"Demo\",{STATION}\r\n{url}\r\n".encode()
    app = session.player(favorites)
    session.start(["openbox"], DISPLAY=session.display)

    press(wait_for("the Play button", lambda: named(app, "Play", pyatspi.ROLE_PUSH_BUTTON)))
    pause = wait_for("the Pause button, enabled",
                     lambda: (node := named(app, "Pause", pyatspi.ROLE_PUSH_BUTTON))
                     and node.getState().contains(pyatspi.STATE_ENABLED) and node)
    wait_for("the station's name in the panel", lambda: named(app, STATION, pyatspi.ROLE_LABEL))
    bar = wait_for("the position bar", lambda: named(app, "Position", pyatspi.ROLE_SLIDER))
    for name in ("Back 10 seconds", "Live", "Record"):
        if named(app, name, pyatspi.ROLE_PUSH_BUTTON) is None:
            raise Fatal(f"no button named {name!r} in the panel")
    wait_for("a few seconds kept", lambda: bar.getState().contains(pyatspi.STATE_ENABLED), 15)
    time.sleep(3)
    session.screenshot("panel-playing.png")

    press(pause)
    wait_for("Pause turning into Resume", lambda: named(app, "Resume", pyatspi.ROLE_PUSH_BUTTON))
    time.sleep(6)
    behind = seconds_behind(bar.description)
    if behind is None or not 4 <= behind <= 10:
        raise Fatal(f"after a pause of 6 s the position bar reads {bar.description!r}")
    wait_for("the bar reading further behind while paused",
             lambda: (later := seconds_behind(bar.description)) is not None and later > behind, 5)
    session.screenshot("panel-paused.png")
    print(f"paused: the position bar read {bar.description!r}")

    press(wait_for("the Live button", lambda: named(app, "Live", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("the bar reading live", lambda: bar.description == "live", 5)
    wait_for("Resume turning back into Pause", lambda: named(app, "Pause", pyatspi.ROLE_PUSH_BUTTON), 5)


if __name__ == "__main__":
    sys.exit(main(check, sys.argv))
