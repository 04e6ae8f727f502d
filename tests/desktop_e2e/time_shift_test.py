#!/usr/bin/python3
"""Pause, going back, live and recording as a user of the keyboard and of a screen
reader meets them, on the built player against a local ICY station, sound to SDL's
disk driver.

    time_shift_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). Play is pressed through
AT-SPI; the Pause key silences the station and the frame, read over AT-SPI, says how
far behind live it is ("Currently playing -0:03, paused"); Space goes on, Left goes
10 s further back, End goes live. Ctrl+R records into the RecordFolder the settings
name and Ctrl+R again stops it: ffprobe reads the file back as MP3 of the length
recorded, tagged with the station's title. A screenshot of the window behind live
lands in BINARY_DIR/desktop-e2e/.
"""

import json
import re
import subprocess
import sys
import time

import pyatspi

from atspi_session import Fatal, main, named, press, wait_for

TITLE = "Shifted-Song"


def heard(raw):
    """"sound" or "silence": the last quarter second the disk driver wrote."""
    data = raw.read_bytes()[-44100:]
    samples = memoryview(data[: len(data) - len(data) % 2]).cast("h")
    return "sound" if len(samples) and max(abs(s) for s in samples) > 100 else "silence"


def frame_says(frame, pattern, what):
    try:
        wait_for(f"the frame reading {pattern!r} {what}", lambda: re.fullmatch(pattern, frame.name), 15)
    except Fatal as failure:
        raise Fatal(f"{failure}: it reads {frame.name!r}") from None


def check(session):
    port = session.station()
    recorded = session.folder / "recorded"
    station = f"http://127.0.0.1:{port}/icy?metaint=8192&title={TITLE}"
    favorites = f"#EXTM3U\r\n#EXTINF:-1,Shift\r\n{station}\r\n".encode()
    settings = f"[MAIN]\r\nVOLUME=50\r\nLAST=0\r\nRecordFolder={recorded}\r\n".encode()
    raw = session.folder / "heard.raw"
    app = session.player(favorites, settings, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=str(raw))
    frame = wait_for("the Currently playing frame", lambda: named(app, "Currently playing"))
    press(wait_for("the Play button", lambda: named(app, "Play", pyatspi.ROLE_PUSH_BUTTON)))
    wait_for("sound", lambda: raw.exists() and heard(raw) == "sound", 15)
    session.focus_window("Quillon 0.1")
    # The keys go to the station list (a click below its rows, where no station is): the
    # volume bar would keep Left and Right for the volume.
    session.click(named(app, "Stations"), 0.5, 0.95)
    # Enough kept to go back in.
    time.sleep(12)

    session.keys("Pause")
    frame_says(frame, r"Currently playing, paused", "at once")
    wait_for("silence while paused", lambda: heard(raw) == "silence")
    frame_says(frame, r"Currently playing -0:0[3-5], paused", "after a pause of some seconds")
    session.keys("space")
    wait_for("sound after the pause", lambda: heard(raw) == "sound")
    frame_says(frame, r"Currently playing -0:0[3-6]", "once it goes on")
    session.keys("Left")
    frame_says(frame, r"Currently playing -0:1[3-6]", "10 s further back")
    session.screenshot("time-shift-behind-live.png")
    session.keys("End")
    frame_says(frame, r"Currently playing", "live again")

    session.keys("ctrl+r")
    frame_says(frame, r"Currently playing, recording", "while recording")
    started = time.monotonic()
    time.sleep(3)
    session.keys("ctrl+r")
    frame_says(frame, r"Currently playing", "once the recording stopped")
    seconds = time.monotonic() - started
    files = wait_for("a recording in the folder", lambda: sorted(recorded.glob("*.mp3")))
    # Named after the station as the list names it, not as it names itself.
    if len(files) != 1 or not files[0].name.startswith("Shift "):
        raise Fatal(f"recordings: {[f.name for f in files]}")
    probe = json.loads(subprocess.run(["ffprobe", "-v", "error", "-show_format", "-of", "json", str(files[0])],
                                      check=True, capture_output=True, text=True).stdout)["format"]
    duration = float(probe["duration"])
    if probe["format_name"] != "mp3" or not seconds - 1.5 < duration < seconds + 1.5:
        raise Fatal(f"the recording of {seconds:.1f} s probes as {probe['format_name']}, {duration:.1f} s")
    if probe.get("tags", {}).get("title") != TITLE:
        raise Fatal(f"the recording's tags: {probe.get('tags')}")
    print(f"paused, went back and live, recorded {duration:.1f} s into {files[0].name}")


if __name__ == "__main__":
    sys.exit(main(check, sys.argv))
