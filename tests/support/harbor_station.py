#!/usr/bin/env python3
"""A live chained Ogg station that sends as liquidsoap's harbor does, on 127.0.0.1.

    harbor_station.py PORT_FILE

Encodes chain links of a steady tone at half of full scale with ffmpeg (LINK_SECONDS
each, a title and a serial number each; Ogg Vorbis at ffmpeg's default quality and Ogg
Opus), starts the station's clock (on air ON_AIR_SECONDS already), writes the port it
listens on to PORT_FILE and serves:

  /live.ogg    Ogg Vorbis
  /live.opus   Ogg Opus

as a listener who joins now gets them: no burst of what was sent before, the header
pages of the link on air, then its data pages from the first one due after the moment
of joining (a gap in the page sequence; its first packet is often the end of one begun
on the page before), then link after link. Pages are due when their last sample is;
what is due is written in CHUNK-byte pieces, each once enough has been encoded to fill
it, so a piece may end inside a page and hold the station's headers with its first
sound. Query options:

  chunk=N      the size of each write (default 8192); 0 writes each page when it is due
  at=S         the listener joins at S seconds of the station's clock (by default the
               clock's time now), so that a test knows how far the link on air has to go
  join=between the listener joins as the title changes: the header pages of the link
               on air, then ORPHAN_SECONDS of data pages of the next link, whose own
               headers never come, then the link after it whole

Runs until it is killed (SIGTERM).
"""

import signal
import socketserver
import sys
import tempfile
import time
import urllib.parse

from ogg_pages import encode_tone_link, link_path
from station_server import request_target, send_when_due, serve_announced

LINK_SECONDS = 60
LINKS = 3
ON_AIR_SECONDS = 5
ORPHAN_SECONDS = 3
CHUNK = 8192
CODECS = {
    "ogg": ["-ar", "44100", "-c:a", "libvorbis"],
    # Pages of about a third of a second, as libogg cuts them at this rate.
    "opus": ["-ar", "48000", "-c:a", "libopus", "-b:a", "96k", "-page_duration", "340000"],
}


def crc_table():
    table = []
    for n in range(256):
        r = n << 24
        for _ in range(8):
            r = ((r << 1) ^ 0x04C11DB7) if r & 0x80000000 else r << 1
        table.append(r & 0xFFFFFFFF)
    return table


CRC = crc_table()


def with_crc(page):
    page = bytearray(page)
    page[22:26] = b"\0\0\0\0"
    crc = 0
    for byte in page:
        crc = ((crc << 8) & 0xFFFFFFFF) ^ CRC[(crc >> 24) ^ byte]
    page[22:26] = crc.to_bytes(4, "little")
    return bytes(page)


def continued(page, tail):
    """The page as a listener who joins mid-link gets it from an encoder that splits
    packets across pages: its first packet the tail of one begun on the page before."""
    count = page[26]
    lacing = page[27:27 + count]
    out = bytearray(page[:26]) + bytes([count + 1, len(tail)]) + lacing + tail + page[27 + count:]
    out[5] |= 0x01
    return with_crc(out)


class Link:
    def __init__(self, pages):
        body = pages[0].data[27 + pages[0].data[26]:]
        if body.startswith(b"OpusHead"):
            self.rate, skip = 48000, int.from_bytes(body[10:12], "little")
        else:
            self.rate, skip = int.from_bytes(body[12:16], "little"), 0
        self.headers = [p.data for p in pages if p.granule == 0]
        # (seconds from the link's start to the page's last sample, page)
        self.data = [(max(0, p.granule - skip) / self.rate, p.data) for p in pages if p.granule > 0]


def encode_link(folder, codec, number):
    return Link(encode_tone_link(link_path(folder, codec, number), CODECS[codec], number, LINK_SECONDS,
                                 440 + 110 * number))


def plan(links, joined_at, between):
    """(seconds from the moment of joining, bytes) for a listener who joins at
    joined_at seconds of the station's clock, endless."""
    number = int(joined_at // LINK_SECONDS)
    offset = number * LINK_SECONDS - joined_at  # where the link on air began
    first = links[number % len(links)]
    yield 0.0, b"".join(first.headers)
    if between:
        orphan = links[(number + 1) % len(links)]
        # The next link from its middle: the seconds before ORPHAN_SECONDS are out.
        start = LINK_SECONDS / 2
        for due, data in orphan.data:
            if start < due <= start + ORPHAN_SECONDS:
                yield due - start, data
        number, offset = number + 2, ORPHAN_SECONDS
    else:
        sent = [(due, data) for due, data in first.data if offset + due > 0]
        # The first page after the gap begins with the end of a packet that began before it.
        before = first.data[len(first.data) - len(sent) - 1][1] if len(sent) < len(first.data) else None
        for due, data in sent:
            if before is not None:
                data, before = continued(data, before[-100:]), None
            yield offset + due, data
        number, offset = number + 1, offset + LINK_SECONDS
    while True:
        link = links[number % len(links)]
        yield offset, b"".join(link.headers)
        for due, data in link.data:
            yield offset + due, data
        number, offset = number + 1, offset + LINK_SECONDS


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        path = request_target(self.request)
        if path is None:
            return
        target = urllib.parse.urlsplit(path)
        query = urllib.parse.parse_qs(target.query)
        links = self.server.links.get(target.path)
        if not links:
            self.request.sendall(b"HTTP/1.0 404 Not Found\r\n\r\n")
            return
        chunk = int(query.get("chunk", [CHUNK])[0])
        between = query.get("join", [""])[0] == "between"
        start = time.monotonic()
        joined_at = float(query.get("at", [start - self.server.on_air_since])[0])
        self.request.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: application/ogg\r\n\r\n")
        send_when_due(self.request, plan(links, joined_at, between), start, chunk)


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: harbor_station.py PORT_FILE")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    server = Server(("127.0.0.1", 0), Handler)
    with tempfile.TemporaryDirectory(prefix="quillon-harbor.") as folder:
        server.links = {f"/live.{codec}": [encode_link(folder, codec, n) for n in range(LINKS)] for codec in CODECS}
    server.on_air_since = time.monotonic() - ON_AIR_SECONDS
    serve_announced(server, sys.argv[1])


if __name__ == "__main__":
    main()
