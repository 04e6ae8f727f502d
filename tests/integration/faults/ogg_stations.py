#!/usr/bin/env python3
"""Live Ogg stations that get a new listener's start wrong, on 127.0.0.1.

    ogg_stations.py PORT_FILE

Encodes chain links of a steady 440 Hz tone with ffmpeg (2 s each, a title each, a
serial number each), writes the port it listens on to PORT_FILE and serves:

  /chained.opus   a chained Ogg Opus station in real time: link after link, each page
                  sent when its last sample is due, with no head start
  /joined.opus    the same, as a server hands it to a listener who joins between two
  /joined.ogg     titles (Opus, or Ogg Vorbis): the header pages of one link, then data
                  pages from the middle of another one (no beginning page, no headers)
                  for 2 s, then whole links from the next one on

Runs until it is killed.
"""

import os
import socketserver
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from ogg_pages import encode_tone_link, link_path  # noqa: E402
from station_server import request_target, send_when_due, serve_announced  # noqa: E402

LINK_SECONDS = 2
LINKS = 6
CODECS = {
    "opus": ["-ar", "48000", "-c:a", "libopus", "-b:a", "64k"],
    "ogg": ["-ar", "44100", "-c:a", "libvorbis", "-q:a", "2"],
}


def encode_link(folder, codec, number):
    return encode_tone_link(link_path(folder, codec, number), CODECS[codec], number, LINK_SECONDS, 440)


def rate_of(pages):
    body = pages[0].data[27 + pages[0].data[26]:]
    if body.startswith(b"OpusHead"):
        return 48000, int.from_bytes(body[10:12], "little")
    return int.from_bytes(body[12:16], "little"), 0


def schedule(links, start_page=0):
    """(seconds from the answer's start, page) for the links in a row; the first link
    from its page start_page on. A page is due when its last sample is."""
    out, offset = [], 0.0
    for number, pages in enumerate(links):
        rate, skip = rate_of(pages)
        due = offset
        for page in pages[start_page if number == 0 else 0:]:
            if page.granule > 0:
                due = offset + max(0, page.granule - skip) / rate
            out.append((due, page.data))
        offset = due
    return out


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        path = request_target(self.request)
        if path is None:
            return
        name, _, codec = path.lstrip("/").partition(".")
        links = self.server.links.get(codec)
        if name not in ("chained", "joined") or not links:
            self.request.sendall(b"HTTP/1.0 404 Not Found\r\n\r\n")
            return
        if name == "chained":
            plan = schedule(links)
        else:
            headers = [p for p in links[0] if p.granule == 0]
            # The middle link from its second data page on, due from the moment of joining.
            second_data = [p.granule > 0 for p in links[1]].index(True) + 1
            middle = schedule(links[1:2], start_page=second_data)
            first_due = middle[0][0]
            plan = [(0.0, p.data) for p in headers]
            plan += [(due - first_due, data) for due, data in middle]
            rest = schedule(links[2:])
            plan += [(plan[-1][0] + due, data) for due, data in rest]
        self.request.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: audio/ogg\r\nCache-Control: no-cache\r\n\r\n")
        send_when_due(self.request, plan, time.monotonic())


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: ogg_stations.py PORT_FILE")
    server = Server(("127.0.0.1", 0), Handler)
    with tempfile.TemporaryDirectory(prefix="quillon-ogg-stations.") as folder:
        server.links = {codec: [encode_link(folder, codec, n) for n in range(LINKS)] for codec in CODECS}
    serve_announced(server, sys.argv[1])


if __name__ == "__main__":
    main()
