"""What the AT-SPI checks of the built player share: the accessibility bus, a local ICY
station (tests/support/fault_station.py), a virtual display (Xvfb) and the player with
sound to SDL's dummy driver, each started as a child of the check and found as a
screen reader finds it. Run the checks on a session bus of their own
(dbus-run-session --)."""

import os
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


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


def named(root, name, role=None):
    return pyatspi.findDescendant(
        root, lambda node: node is not None and node.name == name and (role is None or node.getRole() == role))


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def press(node):
    action = node.queryAction()
    index = next(i for i in range(action.nActions) if action.getName(i).lower() in ("press", "click", "activate"))
    action.doAction(index)


class PlayerSession:
    """The children of one check, ended with it; its files in folder."""

    def __init__(self, source_dir, binary_dir, folder):
        self.source_dir, self.binary_dir, self.folder = source_dir, binary_dir, folder
        self.children = []
        self.log = open(folder / "log", "w")
        self.display = None

    def start(self, args, pass_fds=(), **env):
        self.children.append(subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT, pass_fds=pass_fds,
                                              env={**os.environ, **env}))
        return self.children[-1]

    def wait_for_file(self, path, seconds=10):
        return wait_for(str(path), lambda: path.exists() and path.read_text().strip(), seconds)

    def accessibility_bus(self):
        # A runtime folder of its own: the launcher's socket is named by the user and the
        # display, so two checks side by side would otherwise share one and break.
        runtime = self.folder / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        os.environ["XDG_RUNTIME_DIR"] = str(runtime)
        self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

    def station(self):
        """Starts the accessibility bus and the local station; returns the station's port."""
        self.accessibility_bus()
        tone = self.folder / "tone.mp3"
        subprocess.run(["ffmpeg", "-nostdin", "-y", "-loglevel", "error", "-f", "lavfi", "-i",
                        "sine=frequency=440:duration=4", "-ac", "2", "-ar", "44100", "-c:a", "libmp3lame",
                        "-b:a", "128k", "-id3v2_version", "0", "-write_xing", "0", "-f", "mp3", str(tone)],
                       check=True)
        self.start([sys.executable, str(self.source_dir / "tests/support/fault_station.py"),
                    str(self.folder / "port"), str(tone)])
        return self.wait_for_file(self.folder / "port")

    def player(self, favorites, settings=b"[MAIN]\r\nVOLUME=50\r\nLAST=0\r\n", window_manager=False, **env):
        """Starts Xvfb (with openbox on it when window_manager is set, as a desktop has
        one) and the player with these files beside it, sound to SDL's dummy driver
        unless env says otherwise; returns its application node."""
        display_file = self.folder / "display"
        with open(display_file, "w") as display_out:
            self.start(["Xvfb", "-displayfd", str(display_out.fileno()), "-screen", "0", "1024x768x24",
                        "-nolisten", "tcp"], pass_fds=(display_out.fileno(),))
        self.display = ":" + self.wait_for_file(display_file)
        if window_manager:
            self.start(["openbox", "--sm-disable"], DISPLAY=self.display)
            wait_for("openbox on the display", lambda: subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True, text=True,
                env={**os.environ, "DISPLAY": self.display}).stdout.count("window id") > 0)
        shutil.copy2(self.binary_dir / "bin/Quillon", self.folder / "Quillon")
        (self.folder / "favorites.m3u").write_bytes(favorites)
        (self.folder / "radio_config.cfg").write_bytes(settings)
        self.start([str(self.folder / "Quillon")], **{"DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb",
                                                     "SDL_AUDIODRIVER": "dummy",
                                                     "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", **env})

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            return next((app for app in desktop if app is not None and app.name.lower() == "quillon"), None)

        return wait_for("player on the accessibility bus", application, 20)

    def keys(self, *keys):
        """Keys typed as a user types them, into the window that has the focus."""
        subprocess.run(["xdotool", "key", "--delay", "50", *keys], check=True, env={**os.environ, "DISPLAY": self.display})

    def focus_window(self, title):
        """Gives the window of that title the keyboard, as a window manager would on a click:
        Xvfb has none."""
        subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$", "windowfocus", "--sync"], check=True,
                       env={**os.environ, "DISPLAY": self.display})

    def click(self, node, x_part, y_part):
        """A click at that part of node's extents (0..1 across, 0..1 down)."""
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x, y = int(box.x + box.width * x_part), int(box.y + box.height * y_part)
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True,
                       env={**os.environ, "DISPLAY": self.display})

    def screenshot(self, name):
        """A picture of the whole display, kept in the build folder for looking at."""
        out = self.binary_dir / "desktop-e2e"
        out.mkdir(exist_ok=True)
        subprocess.run(["import", "-window", "root", str(out / name)], check=True,
                       env={**os.environ, "DISPLAY": self.display})

    def end(self):
        # Asked first: a station server removes what it started when it ends.
        for child in reversed(self.children):
            child.terminate()
            try:
                child.wait(5)
            except subprocess.TimeoutExpired:
                child.kill()
                child.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def main(check, argv):
    """Runs check(session) and says how it ended: exit status 0 or 1."""
    import pathlib
    import tempfile
    session = PlayerSession(pathlib.Path(argv[1]), pathlib.Path(argv[2]), pathlib.Path(tempfile.mkdtemp()))
    try:
        check(session)
        return 0
    except Fatal as failure:
        print(f"FAILED: {failure}")
        print("--- log:")
        print((session.folder / "log").read_text(errors="replace"))
        return 1
    finally:
        session.end()
