#!/usr/bin/env python3
"""Runs one player and measures it through what it writes to SDL's disk audio driver.

    watch.py --file RAW --rate HZ [--channels N] [--timeout S] [--log FILE]
             [--listen S | --usage S] [--click-window NAME --click-at X,Y]
             [--window NAME --window-state visible|hidden] [--first-byte-of URL]
             -- COMMAND...

Starts COMMAND (its environment must already send SDL's sound to RAW: signed 16-bit
little-endian, the given rate and channels) and polls RAW every 5 ms. The clock
starts at the launch or, with --click-window, at a click at X,Y inside the first
visible window whose name matches NAME (xdotool; the window must appear within the
timeout). First sound is the first sample at least 256 of 32768 away from zero
(about -42 dBFS) written after that.

After the first sound:
  --listen S  keeps recording S seconds and reports the longest run of silence in
              them: with a continuous source tone, any run above 100 ms is a drop-out;
  --usage S   reports the CPU time (user + system) the process spent in the next S
              seconds, scaled to a minute, and its peak resident memory (VmHWM).
With --window it checks at the end that a window of that name is visible, or that
none is. With --first-byte-of, curl asks for URL at the moment the clock starts, beside
the player, and the times from the start to the first byte of its answer
(curl_first_byte_ms, curl's time_starttransfer) and to the first byte of the answer's
body (curl_first_body_ms) are reported too: a server's own delay, the floor for any
player asking at that moment. Then it ends COMMAND (SIGTERM, SIGKILL after 3 s) and prints one JSON object:
first_sound_ms, longest_silence_ms, cpu_s_per_min, peak_rss_mb, written_bytes_per_s
(a check of the assumed format), curl_first_byte_ms, curl_first_body_ms and, when
something failed, error.
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import time

POLL_S = 0.005
# A sample's high byte is 0x00 or 0xFF exactly when it lies in -256..255.
LOUD = re.compile(rb"[^\x00\xff]")
QUIET_RUN = re.compile(rb"[\x00\xff]+")


def parse_args():
    parser = argparse.ArgumentParser()
    parser.add_argument("--file", required=True)
    parser.add_argument("--rate", type=int, required=True)
    parser.add_argument("--channels", type=int, default=2)
    parser.add_argument("--timeout", type=float, default=20.0)
    parser.add_argument("--log", default=os.devnull)
    parser.add_argument("--listen", type=float, default=0.0)
    parser.add_argument("--usage", type=float, default=0.0)
    parser.add_argument("--click-window")
    parser.add_argument("--click-at")
    parser.add_argument("--window")
    parser.add_argument("--window-state", choices=["visible", "hidden"])
    parser.add_argument("--first-byte-of")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if args.command[:1] == ["--"]:
        args.command = args.command[1:]
    if not args.command:
        parser.error("no COMMAND given")
    return args


class Failure(Exception):
    pass


class Recording:
    """The high bytes of every sample written to the file since it was opened here."""

    def __init__(self, path):
        self.path = path
        self.offset = os.path.getsize(path) if os.path.exists(path) else 0
        self.offset -= self.offset % 4
        self.high = bytearray()

    def poll(self):
        if not os.path.exists(self.path):
            return 0
        with open(self.path, "rb") as f:
            f.seek(self.offset)
            data = f.read()
        data = data[: len(data) - len(data) % 2]
        self.offset += len(data)
        self.high += data[1::2]
        return len(data)


def read_proc(pid):
    """(user + system seconds, VmHWM in kB) of a running process."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    hwm = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                hwm = int(line.split()[1])
    return cpu, hwm


def xdotool(*args):
    done = subprocess.run(["xdotool", *args], capture_output=True, text=True)
    return done.stdout if done.returncode == 0 else ""


def click_in_window(name, at, process, deadline):
    """Clicks at `at` inside the window once it is visible; returns the time of the click."""
    x, y = (int(v) for v in at.split(","))
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise Failure(f"the program ended (status {process.returncode}) before its window appeared")
        found = xdotool("search", "--onlyvisible", "--name", name).split()
        geometry = xdotool("getwindowgeometry", "--shell", found[0]) if found else ""
        values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
        if "X" in values and "Y" in values:
            # Let the program settle once its window shows, so the click lands on a
            # finished window rather than on start-up.
            time.sleep(1.0)
            xdotool("mousemove", str(int(values["X"]) + x), str(int(values["Y"]) + y))
            clicked = time.monotonic()
            xdotool("click", "1")
            return clicked
        time.sleep(0.1)
    raise Failure(f"no visible window named {name} appeared")


def check_window(name, state):
    """The window named `name` was `state` during the measurement, as asked."""
    visible = bool(xdotool("search", "--onlyvisible", "--name", name).split())
    if visible != (state == "visible"):
        raise Failure(f"the window was {'visible' if visible else 'not visible'} while it should be {state}")


class FirstByte:
    """curl asking for a URL from now on: when its answer's first byte and first body
    byte came, in ms from the moment it was started."""

    TRACE_TIME = re.compile(r"^(\d\d):(\d\d):(\d\d\.\d+) ")

    def __init__(self, url, trace_path):
        self.trace_path = trace_path
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            ["curl", "-s", "-o", "/dev/null", "-m", "3", "--trace-time", "--trace-ascii", trace_path,
             "-w", "%{time_starttransfer}", url], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def seconds(self, line):
        m = self.TRACE_TIME.match(line)
        return int(m[1]) * 3600 + int(m[2]) * 60 + float(m[3]) if m else None

    def report(self, start, result):
        out, _ = self.process.communicate()
        offset = (self.started - start) * 1000
        try:
            result["curl_first_byte_ms"] = round(offset + float(out) * 1000)
            with open(self.trace_path) as f:
                lines = f.read().splitlines()
            first = self.seconds(lines[0])
            body = next(self.seconds(line) for line in lines if "<= Recv data" in line)
            # Past midnight the clock of the trace starts again.
            result["curl_first_body_ms"] = round(offset + ((body - first) % 86400) * 1000)
        except (ValueError, IndexError, StopIteration, TypeError):
            result.setdefault("curl_first_byte_ms", None)


def wait_for_sound(recording, process, start, deadline):
    checked = 0
    while time.monotonic() < deadline:
        recording.poll()
        found = LOUD.search(recording.high, checked)
        if found:
            return time.monotonic(), found.start()
        checked = len(recording.high)
        if process.poll() is not None:
            raise Failure(f"the program ended (status {process.returncode}) before any sound")
        time.sleep(POLL_S)
    raise Failure(f"no sound within {deadline - start:.0f} s")


def keep_running(process, seconds, recording):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if process.poll() is not None:
            raise Failure(f"the program ended (status {process.returncode}) while playing")
        recording.poll()
        time.sleep(0.05)


def longest_silence_ms(high, since, rate, channels):
    runs = (m.end() - m.start() for m in QUIET_RUN.finditer(high, since))
    return max(runs, default=0) / channels / rate * 1000


def stop(process):
    if process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(3)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def measure(args, process, recording, result):
    launched = time.monotonic()
    deadline = launched + args.timeout
    start = launched
    if args.click_window:
        start = click_in_window(args.click_window, args.click_at, process, deadline)
        deadline = start + args.timeout
    first_byte = FirstByte(args.first_byte_of, args.file + ".curl") if args.first_byte_of else None
    heard, since = wait_for_sound(recording, process, start, deadline)
    result["first_sound_ms"] = round((heard - start) * 1000)
    if first_byte:
        first_byte.report(start, result)
    written_from, written_at = recording.offset, time.monotonic()
    if args.listen:
        keep_running(process, args.listen, recording)
        # The tail of the last write may be missing; the run it ends is cut short.
        result["longest_silence_ms"] = round(longest_silence_ms(recording.high, since, args.rate, args.channels))
    if args.usage:
        cpu_before, _ = read_proc(process.pid)
        keep_running(process, args.usage, recording)
        cpu_after, hwm = read_proc(process.pid)
        result["cpu_s_per_min"] = round((cpu_after - cpu_before) * 60 / args.usage, 3)
        result["peak_rss_mb"] = round(hwm / 1024, 1)
    if args.window:
        check_window(args.window, args.window_state)
    recording.poll()
    elapsed = time.monotonic() - written_at
    if elapsed > 1:
        result["written_bytes_per_s"] = round((recording.offset - written_from) / elapsed)


def main():
    args = parse_args()
    recording = Recording(args.file)
    result = {}
    with open(args.log, "ab") as log:
        process = subprocess.Popen(args.command, stdin=subprocess.DEVNULL, stdout=log, stderr=log)
    try:
        measure(args, process, recording, result)
    except Failure as e:
        result["error"] = str(e)
    except (FileNotFoundError, ProcessLookupError) as e:
        result["error"] = f"the program ended while measured ({e})"
    finally:
        stop(process)
    print(json.dumps(result))


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    main()
