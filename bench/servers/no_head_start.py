#!/usr/bin/env python3
"""A station with no head start: every listener gets the stream at real-time pace
from its first byte, with no burst of buffered audio.

    no_head_start.py PORT_FILE

Encodes 90 s of a steady 440 Hz tone (half of full scale, 44100 Hz stereo; Opus at
48000 Hz) with ffmpeg, then serves on 127.0.0.1 (a free port, written into
PORT_FILE once it listens):

  /tone.mp3   LAME MP3, 128 kbit/s. The answer begins in the middle of an encoder
              frame: its first bytes are the "LAME3.100" string and the padding after
              it; then each frame when its time comes (1152 samples each). No ICY
              metadata, whatever the listener asks for.
  /tone.aac   AAC in ADTS, each frame (1024 samples) when its time comes.
  /tone.ogg   Ogg Vorbis, and
  /tone.opus  Ogg Opus: the header pages at once, then each page when the time of its
              granule position comes.

A chunk is due when a live encoder would have finished it: the time of the last
sample it holds. The answer ends with the file. Runs until SIGTERM or SIGINT.
"""

import os
import subprocess
import sys
import tempfile
import time

from serving import QuietHandler, serve

SECONDS = 90
TONE = "aevalsrc='0.5*sin(2*PI*440*t)':sample_rate=44100,pan=stereo|c0=c0|c1=c0"
FORMATS = {
    "/tone.mp3": ("audio/mpeg", ["-c:a", "libmp3lame", "-b:a", "128k", "-f", "mp3"]),
    "/tone.aac": ("audio/aac", ["-c:a", "aac", "-b:a", "128k", "-f", "adts"]),
    "/tone.ogg": ("audio/ogg", ["-c:a", "libvorbis", "-q:a", "4", "-f", "ogg"]),
    "/tone.opus": ("audio/ogg", ["-ar", "48000", "-c:a", "libopus", "-b:a", "96k", "-f", "ogg"]),
}
MP3_BITRATES = [0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320]
MP3_RATES = [44100, 48000, 32000]
ADTS_RATES = [96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350]


def encode(folder, path, codec):
    out = os.path.join(folder, path.lstrip("/"))
    subprocess.run(["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi",
                    "-i", TONE, "-t", str(SECONDS), *codec, out], check=True)
    with open(out, "rb") as f:
        return f.read()


def mp3_frame_length(data, at):
    """Length of the MPEG-1 Layer III frame at `at`, or 0 when none starts there."""
    if at + 4 > len(data) or data[at] != 0xFF or (data[at + 1] & 0xFE) != 0xFA:
        return 0
    bitrate_index, rate_index = data[at + 2] >> 4, (data[at + 2] >> 2) & 3
    if bitrate_index in (0, 15) or rate_index == 3:
        return 0
    padding = (data[at + 2] >> 1) & 1
    return 144000 * MP3_BITRATES[bitrate_index] // MP3_RATES[rate_index] + padding


def mp3_schedule(data):
    """The encoder string and its padding at once, then every frame when due."""
    cut = data.find(b"LAME3.100")
    if cut < 0:
        sys.exit("no_head_start: the MP3 encoder wrote no LAME3.100 string")
    first = cut
    # The next frame is where three frame headers follow one another.
    while first < len(data):
        n = mp3_frame_length(data, first)
        if n and mp3_frame_length(data, first + n) and mp3_frame_length(data, first + n + mp3_frame_length(data, first + n)):
            break
        first += 1
    chunks = [(0.0, data[cut:first])]
    at, samples, rate = first, 0, MP3_RATES[(data[first + 2] >> 2) & 3]
    while (n := mp3_frame_length(data, at)):
        samples += 1152
        chunks.append((samples / rate, data[at:at + n]))
        at += n
    return chunks


def adts_schedule(data):
    chunks, at, samples = [], 0, 0
    while at + 7 <= len(data) and data[at] == 0xFF and (data[at + 1] & 0xF0) == 0xF0:
        rate = ADTS_RATES[(data[at + 2] >> 2) & 0xF]
        length = ((data[at + 3] & 3) << 11) | (data[at + 4] << 3) | (data[at + 5] >> 5)
        samples += 1024 * ((data[at + 6] & 3) + 1)
        chunks.append((samples / rate, data[at:at + length]))
        at += length
    return chunks


def ogg_pages(data):
    at = 0
    while data.startswith(b"OggS", at):
        segments = data[at + 26]
        body = sum(data[at + 27:at + 27 + segments])
        end = at + 27 + segments + body
        granule = int.from_bytes(data[at + 6:at + 14], "little", signed=True)
        yield granule, data[at + 27 + segments:end], data[at:end]
        at = end


def ogg_schedule(data):
    """Header pages (granule 0) at once, every later page when its granule is due."""
    rate, skip, chunks, due = None, 0, [], 0.0
    for granule, body, page in ogg_pages(data):
        if rate is None and body.startswith(b"\x01vorbis"):
            rate = int.from_bytes(body[12:16], "little")
        elif rate is None and body.startswith(b"OpusHead"):
            rate, skip = 48000, int.from_bytes(body[10:12], "little")
        if granule > 0 and rate:
            due = max(0.0, (granule - skip) / rate)
        chunks.append((due, page))
    return chunks


SCHEDULES = {"/tone.mp3": mp3_schedule, "/tone.aac": adts_schedule,
             "/tone.ogg": ogg_schedule, "/tone.opus": ogg_schedule}


class Handler(QuietHandler):
    protocol_version = "HTTP/1.0"
    streams = {}

    def do_GET(self):
        stream = self.streams.get(self.path)
        if stream is None:
            self.send_error(404)
            return
        content_type, chunks = stream
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        start = time.monotonic()
        try:
            for due, chunk in chunks:
                wait = start + due - time.monotonic()
                if wait > 0:
                    time.sleep(wait)
                self.wfile.write(chunk)
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: no_head_start.py PORT_FILE")
    with tempfile.TemporaryDirectory(prefix="quillon-bench-nohs.") as folder:
        for path, (content_type, codec) in FORMATS.items():
            Handler.streams[path] = (content_type, SCHEDULES[path](encode(folder, path, codec)))
    serve(sys.argv[1], Handler)


if __name__ == "__main__":
    main()
