#!/usr/bin/env python3
"""The player on a desktop with a notification area, end to end.

A copy of the built player runs in a program folder of its own on a virtual display
(Xvfb) with trayer as the notification area, playing the local demo station
(scripts/demo-station: icecast2 fed by ffmpeg, a held 440 Hz tone, a new title every
5 s) through SDL's disk audio driver. Its settings ask it to start hidden in the tray
and to play the last station at once. The run checks what a user would see:

  1. Hidden in the tray: the window is not mapped, the icon stands inside trayer's
     panel, and the station plays.
  2. The balloon: after the first 20-second period a balloon window appears next to
     the icon, reads "Quillon" over a title the station sent (read back with
     tesseract), and goes again after about 5 s.
  3. One click on the icon maps the window.
  4. The oscilloscope: a white trace on black in its view, one point per column,
     centred on its zero line, repeating every 100 columns (440 Hz at 44.1 kHz, one
     sample frame per column) and moving from frame to frame; the same again after
     another window covered the player and went away.
  5. Close: a click on "Close" ends the player normally and the window report names
     the station.

Screenshots, logs and the window report are kept in BUILD_DIR/desktop-e2e/ (replaced by
the next run); the program folder is temporary.

Usage: desktop_test.py SOURCE_DIR BUILD_DIR
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zlib
from dataclasses import dataclass
from pathlib import Path

STATION_NAME = "Quillon Demo Radio"
WINDOW_NAME = "Quillon 0.1"
BALLOON_TITLE = "Quillon"
# The window's client area, as the window lays it out: the oscilloscope view and the
# Close button. The area fills the window's bottom, under the menu bar.
CLIENT_HEIGHT = 535
SCOPE_VIEW = (16, 462, 265, 73)
ZERO_ROW = 50
TRACE_POINTS = 257
CLOSE_BUTTON = (533, 510, 75, 25)
# One sample frame per column: the demo's 440 Hz tone at 44.1 kHz repeats every ~100.
TONE_PERIOD_COLUMNS = 44100 / 440
FIRST_TICK_S = 20.0
BALLOON_MS = 5000
SCREEN = (1024, 768)

PR_SET_PDEATHSIG = 1


class Fatal(Exception):
    """A failure after which the remaining steps have nothing to look at."""


def die_with_parent(sig):
    """A preexec function: the child gets sig when this test ends, however it ends."""

    def set_signal():
        os.setsid()
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, int(sig))

    return set_signal


class Children:
    """Every process this test starts, stopped in reverse order at the end."""

    def __init__(self):
        self.running = []  # (name, Popen, seconds to wait after SIGTERM)

    def start(self, name, argv, log, env=None, grace=3, death_signal=signal.SIGTERM, pass_fds=()):
        with open(log, "wb") as out:
            proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                    env=env, pass_fds=pass_fds, preexec_fn=die_with_parent(death_signal))
        self.running.append((name, proc, grace))
        return proc

    def stop(self, proc):
        for i, (_, p, grace) in enumerate(self.running):
            if p is proc:
                del self.running[i]
                stop_process(p, grace)
                return

    def stop_all(self):
        while self.running:
            _, proc, grace = self.running.pop()
            stop_process(proc, grace)


def stop_process(proc, grace):
    if proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def wait_until(seconds, probe, step=0.1):
    """probe()'s first true value within seconds, else None."""
    deadline = time.monotonic() + seconds
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(step)


# --- the X display ------------------------------------------------------------------------


@dataclass
class XWindow:
    wid: int
    x: int
    y: int
    width: int
    height: int
    viewable: bool
    override_redirect: bool
    top_level: bool

    def centre(self):
        return self.x + self.width // 2, self.y + self.height // 2

    def contains(self, other):
        return (self.x <= other.x and self.y <= other.y and other.x + other.width <= self.x + self.width
                and other.y + other.height <= self.y + self.height)


class Display:
    def __init__(self, name):
        self.env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
        self.env["DISPLAY"] = name

    def run(self, *argv, check=True):
        result = subprocess.run(argv, env=self.env, capture_output=True, timeout=20)
        if check and result.returncode != 0:
            raise Fatal(f"{' '.join(argv)} failed: {result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode(errors="replace")

    def search(self, *criteria):
        out = self.run("xdotool", "search", *criteria, check=False)
        return [int(line) for line in out.split()]

    def window(self, wid):
        """The window's place and state, or None once it is gone."""
        info = subprocess.run(["xwininfo", "-id", str(wid)], env=self.env, capture_output=True, timeout=20)
        if info.returncode != 0:
            return None
        text = info.stdout.decode(errors="replace")
        tree = self.run("xwininfo", "-children", "-id", str(wid), check=False)

        def field(label):
            return re.search(rf"{label}:\s*(\S+)", text).group(1)

        parent = re.search(r"Parent window id: (0x[0-9a-f]+)", tree)
        root = re.search(r"Root window id: (0x[0-9a-f]+)", tree)
        return XWindow(wid, int(field("Absolute upper-left X")), int(field("Absolute upper-left Y")),
                       int(field("Width")), int(field("Height")), field("Map State") == "IsViewable",
                       field("Override Redirect State") == "yes",
                       bool(parent and root and parent.group(1) == root.group(1)))

    def windows_of(self, pid):
        found = (self.window(w) for w in self.search("--pid", str(pid)))
        return [w for w in found if w is not None]

    def top_level_named(self, name):
        """The first window named exactly name, by its id."""
        ids = self.search("--name", f"^{re.escape(name)}$")
        return ids[0] if ids else None

    def click(self, x, y):
        # A user's pointer rests on a target before pressing.
        self.run("xdotool", "mousemove", str(x), str(y))
        time.sleep(0.3)
        self.run("xdotool", "click", "1")

    def screenshot(self, path):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                             capture_output=True, timeout=20, check=True).stdout
        shot = Picture.from_ppm(ppm)
        shot.save_png(path)
        return shot


# --- pictures -----------------------------------------------------------------------------


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @staticmethod
    def from_ppm(data):
        magic, width, height, maxval, pixels = data.split(maxsplit=4)
        if magic != b"P6" or maxval != b"255":
            raise Fatal(f"unexpected screenshot format {magic!r}, depth {maxval!r}")
        return Picture(int(width), int(height), pixels)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        rows = [self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3] for r in range(height)]
        return Picture(width, height, b"".join(rows))

    def save_png(self, path):
        def chunk(kind, body):
            return (len(body).to_bytes(4, "big") + kind + body
                    + zlib.crc32(kind + body).to_bytes(4, "big"))

        stride = self.width * 3
        raw = b"".join(b"\0" + self.rgb[r * stride:(r + 1) * stride] for r in range(self.height))
        header = self.width.to_bytes(4, "big") + self.height.to_bytes(4, "big") + bytes([8, 2, 0, 0, 0])
        Path(path).write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                               + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))

    def save_grey_pgm(self, path, scale):
        """Grey levels, each pixel repeated scale times both ways: small text reads better."""
        rows = []
        for r in range(self.height):
            line = bytearray()
            for c in range(self.width):
                red, green, blue = self.pixel(c, r)
                line += bytes([(red * 299 + green * 587 + blue * 114) // 1000]) * scale
            rows += [bytes(line)] * scale
        Path(path).write_bytes(b"P5\n%d %d\n255\n" % (self.width * scale, self.height * scale) + b"".join(rows))


def distinct_pixels(picture):
    """How many pixels differ from the picture's most common colour."""
    counts = {}
    for r in range(picture.height):
        for c in range(picture.width):
            colour = picture.pixel(c, r)
            counts[colour] = counts.get(colour, 0) + 1
    return picture.width * picture.height - max(counts.values())


def read_text(picture, work, name):
    """The lines tesseract reads in picture."""
    pgm = work / f"{name}.pgm"
    picture.save_grey_pgm(pgm, 4)
    result = subprocess.run(["tesseract", str(pgm), "-", "--psm", "6"], capture_output=True, timeout=60)
    if result.returncode != 0:
        raise Fatal(f"tesseract failed: {result.stderr.decode(errors='replace')}")
    return [" ".join(line.split()) for line in result.stdout.decode(errors="replace").splitlines() if line.strip()]


BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


def scope_faults(shot, box):
    """What is wrong with the oscilloscope picture in box (x, y, width, height), and the trace."""
    x0, y0, width, height = box
    faults = []
    trace = []  # per column: the mean row of its white pixels, None for an empty column
    others = set()
    for c in range(width):
        rows = []
        for r in range(height):
            colour = shot.pixel(x0 + c, y0 + r)
            if colour == WHITE:
                rows.append(r)
            elif colour != BLACK:
                others.add(colour)
        trace.append(sum(rows) / len(rows) if rows else None)
    if others:
        faults.append(f"colours other than black and white: {sorted(others)[:5]}")
    columns = [c for c, row in enumerate(trace) if row is not None]
    if columns != list(range(TRACE_POINTS)):
        faults.append(f"the trace should fill columns 0..{TRACE_POINTS - 1} exactly, it fills {len(columns)} "
                      f"columns from {columns[:1]} to {columns[-1:]}")
        return faults, trace
    rows = [trace[c] for c in columns]
    mean = sum(rows) / len(rows)
    if abs(mean - ZERO_ROW) > 5:
        faults.append(f"the trace is centred on row {mean:.1f}, not on the zero line {ZERO_ROW}")
    if min(rows) > ZERO_ROW - 5 or max(rows) < ZERO_ROW + 5:
        faults.append(f"the trace keeps to rows {min(rows):.0f}..{max(rows):.0f}: no swing around row {ZERO_ROW}")
    period = strongest_period(rows)
    if abs(period - TONE_PERIOD_COLUMNS) > 15:
        faults.append(f"the trace repeats every {period} columns, the 440 Hz tone every {TONE_PERIOD_COLUMNS:.0f}")
    return faults, trace


def strongest_period(values):
    """The lag from 50 to 150 at which values, less their linear trend, correlate best."""
    n = len(values)
    mid, mean = (n - 1) / 2, sum(values) / n
    slope = sum((i - mid) * (v - mean) for i, v in enumerate(values)) / sum((i - mid) ** 2 for i in range(n))
    d = [v - mean - slope * (i - mid) for i, v in enumerate(values)]
    return max(range(50, 151), key=lambda lag: sum(d[i] * d[i + lag] for i in range(n - lag)) / (n - lag))


# --- the test -----------------------------------------------------------------------------


class DesktopRun:
    def __init__(self, source_dir, build_dir, out, work):
        self.source_dir, self.build_dir, self.out, self.work = source_dir, build_dir, out, work
        self.children = Children()
        self.faults = []

    def fault(self, text):
        print(f"FAULT: {text}", flush=True)
        self.faults.append(text)

    def step(self, text):
        print(f"[{time.monotonic() - self.started:5.1f} s] {text}", flush=True)

    def run(self):
        self.started = time.monotonic()
        station = self.start_station()
        self.display = self.start_display()
        tray = self.start_tray()
        url = self.station_url(station)
        self.step(f"station {url}, display {self.display.env['DISPLAY']}")
        self.make_program_folder(url)

        player = self.start_player()
        launched = time.monotonic()
        icon, main = self.check_hidden_in_tray(player, tray)
        balloon_title = self.check_balloon(player, icon, launched)
        self.check_plays_while_hidden()
        self.show_by_icon(icon, main)
        self.check_oscilloscope(main)
        self.check_after_cover(main)
        self.close_by_button(player, main)
        self.check_window_report(balloon_title)

    # The parts --------------------------------------------------------------------------

    def start_station(self):
        self.url_file = self.work / "station.url"
        return self.children.start(
            "station", [str(self.source_dir / "scripts/demo-station"), "--port", "0", "--url-file", str(self.url_file)],
            self.out / "station.log", grace=10)

    def station_url(self, station):
        def ready():
            if station.poll() is not None:
                raise Fatal(f"scripts/demo-station stopped (see {self.out / 'station.log'})")
            return self.url_file.exists() and self.url_file.read_text().strip()

        url = wait_until(30, ready)
        if not url:
            raise Fatal("the demo station did not play within 30 s")
        return url

    def sent_titles(self):
        log = (self.out / "station.log").read_text(encoding="utf-8", errors="replace")
        return re.findall(r"^now playing: (.*)$", log, re.MULTILINE)

    def start_display(self):
        read_end, write_end = os.pipe()
        try:
            self.children.start("Xvfb", ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                                         f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
                                self.out / "xvfb.log", pass_fds=(write_end,))
            os.close(write_end)
            write_end = -1
            number = b""
            deadline = time.monotonic() + 15
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
                chunk = os.read(read_end, 16) if ready else b""
                if not chunk:
                    raise Fatal(f"Xvfb gave no display number (see {self.out / 'xvfb.log'})")
                number += chunk
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        return Display(f":{number.decode().strip()}")

    def start_tray(self):
        self.children.start("trayer", ["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "request",
                                       "--height", "32", "--SetDockType", "true", "--transparent", "false"],
                            self.out / "trayer.log", env=self.display.env)

        def panel():
            for wid in self.display.search("--classname", "^panel$"):
                w = self.display.window(wid)
                if w and w.viewable and w.top_level:
                    return w
            return None

        tray = wait_until(10, panel)
        if not tray:
            raise Fatal("trayer's panel did not appear within 10 s")
        return tray

    def make_program_folder(self, url):
        self.program = self.work / "program"
        self.program.mkdir()
        shutil.copy2(self.build_dir / "bin/Quillon", self.program / "Quillon")
        (self.program / "favorites.m3u").write_text(
            f'#EXTM3U\n#EXTINF:-1 group-title="Demo",{STATION_NAME}\n{url}\n', encoding="utf-8")
        (self.program / "radio_config.cfg").write_bytes(b"[MAIN]\r\nStartTray=1\r\nPlayLast=1\r\nVOLUME=48\r\n")

    def start_player(self):
        runtime = self.work / "runtime"
        runtime.mkdir(mode=0o700)
        env = {k: v for k, v in self.display.env.items()
               if not k.startswith(("QT_", "SDL_", "DBUS_", "XDG_RUNTIME"))}
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "SDL_AUDIODRIVER": "disk",
            "SDL_DISKAUDIOFILE": str(self.out / "heard.raw"),
            "QUILLON_WINDOW_REPORT": str(self.out / "window.txt"),
            "XDG_RUNTIME_DIR": str(runtime),
            # No session bus: the icon takes the X11 notification area (trayer), as on a
            # desktop without a D-Bus tray host.
            "DBUS_SESSION_BUS_ADDRESS": f"unix:path={runtime}/no-bus",
        })
        # Should this test die, the player goes with it, whatever it does with SIGTERM.
        return self.children.start("player", [str(self.program / "Quillon")], self.out / "player.log",
                                   env=env, grace=2, death_signal=signal.SIGKILL)

    # 1. Hidden in the tray --------------------------------------------------------------

    def check_hidden_in_tray(self, player, tray):
        def icon_in_tray():
            if player.poll() is not None:
                raise Fatal(f"the player stopped at start with status {player.returncode}")
            # trayer's panel grows as icons arrive.
            panel = self.display.window(tray.wid)
            for w in self.display.windows_of(player.pid):
                if w.viewable and not w.top_level and panel and panel.contains(w):
                    return w
            return None

        icon = wait_until(15, icon_in_tray)
        if not icon:
            self.display.screenshot(self.out / "in-tray.png")
            raise Fatal("no icon of the player appeared inside trayer's panel within 15 s")
        time.sleep(0.5)  # mapped before painted
        shot = self.display.screenshot(self.out / "in-tray.png")
        if distinct_pixels(shot.crop(icon.x, icon.y, icon.width, icon.height)) < 20:
            self.fault("the tray icon shows no picture (see in-tray.png)")
        main = self.display.top_level_named(WINDOW_NAME)
        if main is None:
            raise Fatal(f'the player has no window named "{WINDOW_NAME}"')
        self.step(f"icon at ({icon.x}, {icon.y}) {icon.width}x{icon.height} inside trayer")
        self.check_still_hidden(main, "at start")
        return icon, main

    def check_still_hidden(self, main, when):
        if self.display.window(main).viewable:
            self.fault(f"StartTray=1 with a notification area: the window is mapped {when}")

    # 2. The balloon ---------------------------------------------------------------------

    def check_balloon(self, player, icon, launched):
        def balloon():
            if player.poll() is not None:
                raise Fatal(f"the player stopped with status {player.returncode}")
            # Over an XEmbed tray Qt draws the balloon itself, as a tooltip window the
            # window manager leaves alone (override-redirect).
            for w in self.display.windows_of(player.pid):
                if w.viewable and w.top_level and w.override_redirect:
                    return w
            return None

        found = wait_until(FIRST_TICK_S + 20, balloon)
        if not found:
            raise Fatal(f"no balloon appeared within {FIRST_TICK_S + 20:.0f} s of the start")
        seen_at = time.monotonic()
        after = seen_at - launched
        self.step(f"balloon {found.width}x{found.height} at ({found.x}, {found.y}), {after:.1f} s after the start")
        if after < FIRST_TICK_S - 0.5:
            self.fault(f"the first balloon came {after:.1f} s after the start, before the first "
                       f"{FIRST_TICK_S:.0f}-second period ended")
        ix, iy = icon.centre()
        gap_x = max(found.x - ix, 0, ix - (found.x + found.width))
        gap_y = max(found.y - iy, 0, iy - (found.y + found.height))
        if max(gap_x, gap_y) > 40:
            self.fault(f"the balloon at ({found.x}, {found.y}) {found.width}x{found.height} is "
                       f"{max(gap_x, gap_y)} px away from the icon at ({ix}, {iy})")

        time.sleep(0.5)  # mapped before painted
        titles_before = self.sent_titles()
        shot = self.display.screenshot(self.out / "balloon.png")
        picture = shot.crop(found.x, found.y, found.width, found.height)
        picture.save_png(self.out / "balloon-crop.png")
        title = self.read_balloon(picture, titles_before)

        gone = wait_until(BALLOON_MS / 1000 + 5, lambda: balloon() is None)
        shown_for = time.monotonic() - seen_at
        if not gone:
            self.fault(f"the balloon was still there {shown_for:.1f} s after it appeared ({BALLOON_MS} ms asked)")
        elif shown_for < BALLOON_MS / 1000 - 1.5:
            self.fault(f"the balloon went after {shown_for:.1f} s ({BALLOON_MS} ms asked)")
        self.step(f"the balloon went after {shown_for:.1f} s")
        return title

    def read_balloon(self, picture, titles):
        dark = sum(1 for r in range(picture.height) for c in range(picture.width)
                   if sum(picture.pixel(c, r)) < 3 * 100)
        if dark < 100:
            self.fault(f"the balloon shows no text: {dark} dark pixels (see {self.out / 'balloon-crop.png'})")
            return None
        lines = read_text(picture, self.work, "balloon")
        self.step(f"the balloon reads {lines}")
        # The title line also holds the close button, which reads as a few odd letters.
        if not any(line.startswith(BALLOON_TITLE) and "Quillon Demo" not in line for line in lines):
            self.fault(f'the balloon is not titled "{BALLOON_TITLE}": it reads {lines}')
        body = [line[line.index("Quillon Demo"):] for line in lines if "Quillon Demo" in line]
        # Titles reach the player a few seconds after they are sent; older ones were
        # announced before the balloon's period began.
        recent = titles[-4:]
        if not body:
            self.fault(f"the balloon shows no title of the station: it reads {lines}, the station sent {recent}")
            return None
        if not any(same_title(body[0], sent) for sent in recent):
            self.fault(f'the balloon shows "{body[0]}", not one of the titles sent last: {recent}')
        return body[0]

    # 1b. It played while hidden ---------------------------------------------------------

    def check_plays_while_hidden(self):
        heard = self.out / "heard.raw"
        second = 44100 * 4
        data = heard.read_bytes()[-second:] if heard.exists() else b""
        if len(data) < second:
            self.fault(f"the player wrote {len(data)} bytes of sound while hidden in the tray")
            return
        samples = memoryview(data).cast("h")
        rms = (sum(s * s for s in samples) / len(samples)) ** 0.5
        if rms < 32768 * 10 ** (-30 / 20):
            self.fault(f"the last second played while hidden in the tray is silent (RMS {rms:.0f} of 32768)")

    # 3. One click on the icon -----------------------------------------------------------

    def show_by_icon(self, icon, main):
        def mapped():
            w = self.display.window(main)
            return w if w and w.viewable else None

        self.check_still_hidden(main, "before a click on the icon")
        self.display.click(*icon.centre())
        if wait_until(3, mapped):
            self.step("one click on the icon showed the window")
            return
        self.display.screenshot(self.out / "after-one-click.png")
        self.fault("one click on the tray icon did not show the window (see after-one-click.png)")
        self.display.click(*icon.centre())
        if not wait_until(3, mapped):
            raise Fatal("two clicks on the tray icon did not show the window either")
        self.step("a second click on the icon showed the window")

    # 4. The oscilloscope ----------------------------------------------------------------

    def scope_view(self, main):
        w = self.display.window(main)
        x, y, width, height = SCOPE_VIEW
        return w.x + x, w.y + w.height - CLIENT_HEIGHT + y, width, height

    def check_scope(self, main, name):
        time.sleep(1.0)
        box = self.scope_view(main)
        first = self.display.screenshot(self.out / f"{name}-1.png")
        time.sleep(0.2)
        second = self.display.screenshot(self.out / f"{name}-2.png")
        traces = []
        for index, shot in enumerate((first, second), 1):
            faults, trace = scope_faults(shot, box)
            traces.append(trace)
            for text in faults:
                self.fault(f"oscilloscope, {name}-{index}.png: {text}")
        if traces[0] == traces[1]:
            self.fault(f"oscilloscope: the trace did not move in 0.2 s ({name}-1.png, {name}-2.png)")
        return box

    def check_oscilloscope(self, main):
        self.check_scope(main, "scope")
        self.step("oscilloscope checked")

    def check_after_cover(self, main):
        w = self.display.window(main)
        cover = self.children.start(
            "cover", ["display", "-geometry", f"+{max(w.x - 40, 0)}+{max(w.y - 40, 0)}",
                      "-size", f"{w.width + 80}x{w.height + 80}", "xc:gray50"],
            self.out / "cover.log", env=self.display.env)

        def cover_window():
            for wid in self.display.search("--name", "^ImageMagick: gray50$"):
                found = self.display.window(wid)
                if found and found.viewable and found.contains(w):
                    return found
            return None

        if not wait_until(10, cover_window):
            raise Fatal("the covering window did not appear over the player within 10 s")
        time.sleep(0.3)
        covered = self.display.screenshot(self.out / "covered.png")
        x, y, width, height = self.scope_view(main)
        if any(covered.pixel(x + c, y + r) in (BLACK, WHITE) for c in range(width) for r in range(height)):
            raise Fatal("the covering window does not hide the oscilloscope view (see covered.png)")
        self.children.stop(cover)
        if not wait_until(5, lambda: cover_window() is None):
            raise Fatal("the covering window stayed after its program ended")
        self.check_scope(main, "uncovered")
        self.step("oscilloscope checked after the window was covered and uncovered")

    # 5. Close ---------------------------------------------------------------------------

    def close_by_button(self, player, main):
        w = self.display.window(main)
        x, y, width, height = CLOSE_BUTTON
        self.display.click(w.x + x + width // 2, w.y + w.height - CLIENT_HEIGHT + y + height // 2)
        try:
            status = player.wait(10)
        except subprocess.TimeoutExpired:
            self.display.screenshot(self.out / "after-close.png")
            raise Fatal("the player still runs 10 s after a click on Close (see after-close.png)")
        if status != 0:
            self.fault(f"the player ended with status {status} after a click on Close")
        self.step("closed by its Close button")

    def check_window_report(self, balloon_title):
        report = self.out / "window.txt"
        if not report.exists():
            self.fault("the player wrote no window report at its close")
            return
        lines = dict(line.split("=", 1) for line in report.read_text(encoding="utf-8").splitlines() if "=" in line)
        if lines.get("station") != STATION_NAME:
            self.fault(f'the window showed the station as "{lines.get("station")}", not "{STATION_NAME}"')
        if not any(same_title(lines.get("title", ""), sent) for sent in self.sent_titles()):
            self.fault(f'the window showed the title "{lines.get("title")}", which the station never sent')
        self.step(f"window report: {lines}; the balloon showed \"{balloon_title}\"")


def same_title(read, sent):
    """read is sent as tesseract reads it: its accents may come out as plain letters."""
    read = " ".join(read.split())
    return read == sent or read == sent.replace("é", "e")


def main():
    if len(sys.argv) != 3:
        print(__doc__.rsplit("Usage: ", 1)[1], file=sys.stderr)
        return 2
    source_dir, build_dir = Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()
    out = build_dir / "desktop-e2e"
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)

    def leave(signum, _frame):
        raise SystemExit(128 + signum)

    for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, leave)

    work = Path(tempfile.mkdtemp(prefix="quillon-desktop."))
    run = DesktopRun(source_dir, build_dir, out, work)
    try:
        run.run()
    except Fatal as e:
        run.fault(str(e))
    finally:
        run.children.stop_all()
        shutil.rmtree(work, ignore_errors=True)

    print(f"screenshots and logs: {out}")
    if run.faults:
        print(f"FAILED: {len(run.faults)} fault(s):", file=sys.stderr)
        for text in run.faults:
            print(f"  - {text}", file=sys.stderr)
        return 1
    print("PASSED")
    return 0


if __name__ == "__main__":
    sys.exit(main())
