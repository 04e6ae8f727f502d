#!/usr/bin/env python3
"""A live HLS station: AAC in MPEG-TS segments and a media playlist that grows in
real time, as a live encoder's would.

    hls.py PORT_FILE

ffmpeg makes 120 s of a steady 440 Hz tone (half of full scale, 44100 Hz stereo,
AAC 128 kbit/s) in segments of about 2 s. The server (127.0.0.1, a free port written
into PORT_FILE once it listens) answers:

  /live/NAME/index.m3u8   the last LIST_SIZE segments that are out; no ENDLIST. Each
                          NAME is a stream of its own whose clock starts at its first
                          request with HEAD_SECONDS of segments already out, the way a
                          listener finds a station that has been on air for a while.
  /live/NAME/segNNN.ts    a segment, at once.

Runs until SIGTERM or SIGINT.
"""

import os
import subprocess
import sys
import tempfile
import threading
import time

from serving import QuietHandler, serve

SECONDS = 120
SEGMENT_SECONDS = 2
HEAD_SECONDS = 8
LIST_SIZE = 5
TONE = "aevalsrc='0.5*sin(2*PI*440*t)':sample_rate=44100,pan=stereo|c0=c0|c1=c0"


def make_segments(folder):
    """[(name, seconds, bytes)] in order."""
    subprocess.run(["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", TONE,
                    "-t", str(SECONDS), "-c:a", "aac", "-b:a", "128k", "-f", "hls",
                    "-hls_time", str(SEGMENT_SECONDS), "-hls_list_size", "0", "-hls_segment_type", "mpegts",
                    "-hls_segment_filename", os.path.join(folder, "seg%03d.ts"),
                    os.path.join(folder, "all.m3u8")], check=True)
    segments, seconds = [], None
    with open(os.path.join(folder, "all.m3u8")) as playlist:
        for line in playlist:
            line = line.strip()
            if line.startswith("#EXTINF:"):
                seconds = float(line[len("#EXTINF:"):].split(",")[0])
            elif line and not line.startswith("#"):
                with open(os.path.join(folder, line), "rb") as f:
                    segments.append((line, seconds, f.read()))
    return segments


class Handler(QuietHandler):
    protocol_version = "HTTP/1.0"
    segments = []
    starts = {}  # stream name -> monotonic time of its first request; guarded by lock
    lock = threading.Lock()

    def playlist(self, name):
        with self.lock:
            start = self.starts.setdefault(name, time.monotonic())
        on_air = HEAD_SECONDS + time.monotonic() - start
        out, end = 0, 0.0
        for _, seconds, _ in self.segments:
            if end + seconds > on_air:
                break
            end += seconds
            out += 1
        first = max(0, out - LIST_SIZE)
        lines = ["#EXTM3U", "#EXT-X-VERSION:3", f"#EXT-X-TARGETDURATION:{SEGMENT_SECONDS}",
                 f"#EXT-X-MEDIA-SEQUENCE:{first}"]
        for segment, seconds, _ in self.segments[first:out]:
            lines += [f"#EXTINF:{seconds:.3f},", segment]
        return ("\n".join(lines) + "\n").encode()

    def do_GET(self):
        parts = self.path.split("?")[0].split("/")
        if len(parts) != 4 or parts[1] != "live":
            self.send_error(404)
            return
        name, file = parts[2], parts[3]
        if file == "index.m3u8":
            self.answer("application/vnd.apple.mpegurl", self.playlist(name))
            return
        body = next((data for segment, _, data in self.segments if segment == file), None)
        if body is None:
            self.send_error(404)
            return
        self.answer("video/mp2t", body)

    def answer(self, content_type, body):
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: hls.py PORT_FILE")
    with tempfile.TemporaryDirectory(prefix="quillon-bench-hls.") as folder:
        Handler.segments = make_segments(folder)
    serve(sys.argv[1], Handler)


if __name__ == "__main__":
    main()
