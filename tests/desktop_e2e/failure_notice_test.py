#!/usr/bin/python3
"""A station's failure while the player is hidden in the tray, or asked for by the
desktop, is a notification of the desktop, not a box; a playlist file given over MPRIS
plays as the command line plays it.

    failure_notice_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). Starts python3-dbusmock's
notification daemon, a station server on 127.0.0.1 (tests/support/fault_station.py), a
virtual display (Xvfb) with openbox as its window manager and trayer as its
notification area, and a copy of the player set to start hidden in the tray and play
its first station, whose port refuses connections. Checks, with the calls the mock
recorded and the windows on the display:

  1. the refusal is one notification, named after the station, with the reason in
     words and the box's text; no window maps;
  2. `playerctl open file:///...pls` of a playlist whose station answers 404: a
     notification that says the server answered 404; still no window;
  3. `playerctl open` of a .pls of a station that plays: the player plays its address.
"""

import html
import subprocess
import sys
import time

import dbus

from atspi_session import Fatal, main, wait_for

REFUSED = "Refused FM"


def notify_calls():
    """(summary, body) of every Notify the mock was sent but the titles' ("Quillon"),
    bodies as plain text."""
    bus = dbus.SessionBus()
    mock = dbus.Interface(bus.get_object("org.freedesktop.Notifications", "/org/freedesktop/Notifications"),
                          "org.freedesktop.DBus.Mock")
    calls = []
    for _, method, args in mock.GetCalls():
        if method == "Notify" and str(args[3]) != "Quillon":
            # The mock reads markup: the player sent the text escaped.
            calls.append((str(args[3]), html.unescape(str(args[4]))))
    return calls


def visible_windows(display):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."], capture_output=True, text=True,
                           env={"DISPLAY": display, "PATH": "/usr/bin:/bin"})
    names = []
    for wid in found.stdout.split():
        name = subprocess.run(["xdotool", "getwindowname", wid], capture_output=True, text=True,
                              env={"DISPLAY": display, "PATH": "/usr/bin:/bin"}).stdout.strip()
        names.append(name)
    # The window ("Quillon 0.1") and any box, which is titled after the station.
    return [name for name in names if name.startswith("Quillon ") or name.endswith(" - Error")]


def playerctl(*args):
    return subprocess.run(["playerctl", "-p", "quillon", *args], capture_output=True, text=True, timeout=10)


def run(session):
    folder = session.folder
    session.start(["/usr/bin/python3", "-m", "dbusmock", "--template", "notification_daemon"])
    wait_for("the notification service", lambda: notify_calls() is not None)

    tone = folder / "tone.mp3"
    subprocess.run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                    "sine=frequency=440:duration=4", "-ac", "2", "-ar", "44100", "-c:a", "libmp3lame", "-b:a", "128k",
                    "-f", "mp3", str(tone)], check=True)
    session.start([sys.executable, str(session.source_dir / "tests/support/fault_station.py"), str(folder / "port"),
                   str(tone)])
    port = session.wait_for_file(folder / "port")
    missing = f"http://127.0.0.1:{port}/error/404"
    playing = f"http://127.0.0.1:{port}/icy?metaint=8192&title=Tone"

    display_file = folder / "display"
    with open(display_file, "w") as display_out:
        session.start(["Xvfb", "-displayfd", str(display_out.fileno()), "-screen", "0", "1024x768x24", "-nolisten",
                       "tcp"], pass_fds=(display_out.fileno(),))
    display = ":" + session.wait_for_file(display_file)
    session.start(["openbox"], DISPLAY=display)
    session.start(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request", "--height", "32",
                   "--SetDockType", "true", "--transparent", "false"], DISPLAY=display)
    wait_for("trayer's panel", lambda: subprocess.run(["xdotool", "search", "--classname", "^panel$"],
                                                      capture_output=True, env={"DISPLAY": display}).stdout.strip())

    (folder / "Quillon").write_bytes((session.binary_dir / "bin/Quillon").read_bytes())
    (folder / "Quillon").chmod(0o755)
    (folder / "favorites.m3u").write_text(
        f"#EXTM3U\r\n#EXTINF:-1,{REFUSED}\r\nhttp://127.0.0.1:1/live\r\n#EXTINF:-1,Tone FM\r\n{playing}\r\n")
    (folder / "radio_config.cfg").write_bytes(b"[MAIN]\r\nVOLUME=50\r\nLAST=0\r\nStartTray=1\r\nPlayLast=1\r\n")
    session.display = display
    session.start([str(folder / "Quillon")], DISPLAY=display, QT_QPA_PLATFORM="xcb", SDL_AUDIODRIVER="dummy")

    # 1. Hidden in the tray, the first station refuses.
    wait_for("a notification of the refusal", lambda: notify_calls(), 20)
    time.sleep(1)
    calls = notify_calls()
    if len(calls) != 1 or calls[0][0] != REFUSED:
        raise Fatal(f"the notifications were {calls!r}")
    body = calls[0][1]
    if "refused the connection" not in body or "Can't play the stream (error code: 2)" not in body:
        raise Fatal(f"the notification reads {body!r}")
    if visible_windows(display):
        raise Fatal(f"windows were shown: {visible_windows(display)!r}")

    # 2. The desktop opens a playlist file whose station answers 404.
    (folder / "gone list.pls").write_text(f"[playlist]\nFile1={missing}\nTitle1=Gone\nNumberOfEntries=1\n")
    uri = (folder / "gone list.pls").as_uri()
    answer = playerctl("open", uri)
    if answer.returncode != 0:
        raise Fatal(f"playerctl open failed: {answer.stderr}")
    wait_for("a notification of the 404", lambda: len(notify_calls()) >= 2, 20)
    summary, body = notify_calls()[1]
    if summary != missing or 'the server answered "404' not in body:
        raise Fatal(f"the second notification was {summary!r}: {body!r}")
    if visible_windows(display):
        raise Fatal(f"windows were shown: {visible_windows(display)!r}")

    # 3. A playlist file of a station that plays.
    (folder / "tone.pls").write_text(f"[playlist]\nFile1={playing}\nTitle1=Tone\nNumberOfEntries=1\n")
    playerctl("open", (folder / "tone.pls").as_uri())
    wait_for("Playing", lambda: playerctl("status").stdout.strip() == "Playing", 20)
    url = playerctl("metadata", "xesam:url").stdout.strip()
    if url != playing:
        raise Fatal(f"it plays {url!r}, not {playing!r}")
    if len(notify_calls()) != 2:
        raise Fatal(f"more notifications came: {notify_calls()!r}")
    print("a refusal and a 404 told in notifications, no box; the .pls opened over MPRIS plays")


if __name__ == "__main__":
    sys.exit(main(run, sys.argv))
