#!/usr/bin/python3
"""The player as the desktop starts it: its autostart entry and its launcher's action.

    launcher_test.py SOURCE_DIR BINARY_DIR

Run it on a session bus of its own (dbus-run-session --). A copy of the built player
on a virtual display (Xvfb, openbox, trayer as the notification area), its
XDG_CONFIG_HOME a folder of the check's own:

  1. Station > Start with the desktop, pressed over AT-SPI, writes the autostart entry,
     which desktop-file-validate passes; the player then quits over MPRIS.
  2. The entry, launched as a desktop launches it at login (GLib's DesktopAppInfo),
     starts the player in the tray: on the bus, with no window shown. A second
     `--in-tray` start ends at once and shows nothing either.
  3. The launcher made from its template passes desktop-file-validate; its action
     "Find stations", launched as a dock or menu launches it, hands the request to the
     running player, which opens Find stations; the window's WM_CLASS is the launcher's
     StartupWMClass.
  4. With no player running, the action starts one that opens Find stations.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Gio

from atspi_session import Fatal, main, wait_for

SERVICE = "org.mpris.MediaPlayer2.quillon"
MAIN_TITLE = "Quillon 0.1"
APP_ID = "io.github.quillon.Quillon"


def bus(*args):
    return subprocess.run(["gdbus", "call", "--session", *args], capture_output=True, text=True, timeout=10)


def player_pid():
    """The process that holds the player's name on the bus, or None."""
    answer = bus("--dest", "org.freedesktop.DBus", "--object-path", "/org/freedesktop/DBus", "--method",
                 "org.freedesktop.DBus.GetConnectionUnixProcessID", SERVICE)
    if answer.returncode != 0:
        return None
    return int(answer.stdout.strip("()\n,").split()[-1].rstrip(","))


def alive(pid):
    # A child that ended stays a zombie until it is waited for.
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] != "Z"
    except FileNotFoundError:
        return False


def quit_player():
    pid = player_pid()
    bus("--dest", SERVICE, "--object-path", "/org/mpris/MediaPlayer2", "--method", "org.mpris.MediaPlayer2.Quit")
    wait_for("the player to end", lambda: pid is None or not alive(pid), 15)


def shown_windows(display, title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True,
                           text=True, env={**os.environ, "DISPLAY": display})
    return found.stdout.split()


def wm_class(display, window):
    said = subprocess.run(["xprop", "-id", window, "WM_CLASS"], capture_output=True, text=True,
                          env={**os.environ, "DISPLAY": display}).stdout
    # WM_CLASS(STRING) = "instance", "Class"
    return [part.strip().strip('"') for part in said.split("=", 1)[1].split(",")]


def validate(path):
    checked = subprocess.run(["desktop-file-validate", str(path)], capture_output=True, text=True)
    if checked.returncode != 0 or checked.stdout.strip():
        raise Fatal(f"desktop-file-validate on {path}: {checked.stdout}{checked.stderr}\n{path.read_text()}")


def launcher_from_template(session, program):
    """The launcher as the installation makes it, starting program."""
    template = (session.source_dir / "player/install" / f"{APP_ID}.desktop.in").read_text()
    text = (template.replace("@QUILLON_APP_ID@", APP_ID).replace("@QUILLON_TRY_EXEC@", str(program))
            .replace("@QUILLON_EXEC@", str(program)).replace("@QUILLON_LAUNCHER_MIME_TYPES@", "audio/mpeg;"))
    path = session.folder / "applications" / f"{APP_ID}.desktop"
    path.parent.mkdir()
    path.write_text(text)
    validate(path)
    startup_class = next(line.split("=", 1)[1] for line in text.splitlines() if line.startswith("StartupWMClass="))
    return Gio.DesktopAppInfo.new_from_filename(str(path)), startup_class


def find_stations_shown(session, startup_class):
    window = wait_for("the Find stations window shown", lambda: shown_windows(session.display, "Find stations"), 20)[0]
    classes = wm_class(session.display, window)
    if classes[-1] != startup_class:
        raise Fatal(f"the window's WM_CLASS is {classes}, the launcher's StartupWMClass {startup_class}")


def check(session):
    config = session.folder / "config"
    os.environ["XDG_CONFIG_HOME"] = str(config)
    session.accessibility_bus()
    favorites = b"#EXTM3U\r\n#EXTINF:-1,Alpha\r\nhttp://127.0.0.1:9/a\r\n"
    app = session.player(favorites, window_manager=True)
    # What the desktop's launches pass on to the players they start.
    os.environ.update({"DISPLAY": session.display, "QT_QPA_PLATFORM": "xcb", "SDL_AUDIODRIVER": "dummy",
                       # Find stations asks its directory: one that answers nothing, never the internet's.
                       "QUILLON_DIRECTORY_SERVERS": "https://127.0.0.1:9"})
    session.start(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request", "--height", "32",
                   "--SetDockType", "true", "--transparent", "false"])

    # 1. The switch writes the entry.
    item = wait_for("Station > Start with the desktop", lambda: pyatspi.findDescendant(
        app, lambda node: node is not None and node.name == "Start with the desktop"
        and node.getRole() in (pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_MENU_ITEM)))
    action = item.queryAction()
    action.doAction(next(i for i in range(action.nActions) if action.getName(i).lower() in ("press", "click", "toggle")))
    entry = config / "autostart" / f"{APP_ID}.desktop"
    wait_for(str(entry), entry.exists)
    validate(entry)
    if f"Exec={session.folder / 'Quillon'} --in-tray\n" not in entry.read_text():
        raise Fatal(f"the entry does not start the player in the tray:\n{entry.read_text()}")
    quit_player()

    # 2. The login's start: in the tray, no window.
    if not Gio.DesktopAppInfo.new_from_filename(str(entry)).launch([], None):
        raise Fatal("GLib did not launch the autostart entry")
    pid = wait_for("the player started at login on the bus", player_pid, 20)
    time.sleep(2)
    if shown_windows(session.display, MAIN_TITLE) or not alive(pid):
        raise Fatal("the start into the tray showed its window or ended")
    again = subprocess.run([str(session.folder / "Quillon"), "--in-tray"], capture_output=True, text=True, timeout=15)
    time.sleep(1)
    if again.returncode != 0 or shown_windows(session.display, MAIN_TITLE) or player_pid() != pid:
        raise Fatal(f"a second start into the tray showed a window or took over: {again.returncode} {again.stderr}")

    # 3. The launcher's action, handed to the player in the tray.
    launcher, startup_class = launcher_from_template(session, session.folder / "Quillon")
    if "find-stations" not in launcher.list_actions():
        raise Fatal(f"the launcher's actions are {launcher.list_actions()}")
    launcher.launch_action("find-stations", None)
    find_stations_shown(session, startup_class)
    if player_pid() != pid:
        raise Fatal("the action started a second player")
    quit_player()

    # 4. The action with no player running starts one.
    launcher.launch_action("find-stations", None)
    wait_for("a player started by the action", player_pid, 20)
    find_stations_shown(session, startup_class)
    main_window = wait_for("its main window", lambda: shown_windows(session.display, MAIN_TITLE))[0]
    classes = wm_class(session.display, main_window)
    if classes[-1] != startup_class:
        raise Fatal(f"the main window's WM_CLASS is {classes}, the launcher's StartupWMClass {startup_class}")
    quit_player()
    print(f"autostart entry written and valid, started in the tray without a window; the launcher's action opened "
          f"Find stations in the running player and in a new one (WM_CLASS {classes})")


if __name__ == "__main__":
    sys.exit(main(check, sys.argv))
