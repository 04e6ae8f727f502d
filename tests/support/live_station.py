#!/usr/bin/env python3
"""A live MP3 station on a timeline, the way icecast relays one, with its faults.

    live_station.py PORT_FILE MP3_FILE SECONDS LOG_FILE [OGG_FILE]

The MP3 (constant bit rate, SECONDS long) plays from the server's start in real time,
looped: every listener hears the same bytes at the same moment. Writes the port it
listens on to PORT_FILE, and a line to LOG_FILE for each listener it accepts: the
monotonic clock's seconds (CLOCK_MONOTONIC, as a steady clock reads it).
Paths:
  /live.mp3?burst=B&reset=S&metaint=N&title=T
      "ICY 200 OK": first the B bytes the station sent last (a burst, as icecast
      keeps for new listeners; 0 for none), then the station's bytes as they are
      due. With S, the connection is reset (an RST, as a router or a server restart
      cuts it) S seconds after it began. With N, a metadata block every N audio
      bytes of the connection: StreamTitle='Title K'; where K counts T seconds of
      the timeline, the title in force at the byte that follows.
  /live.ogg?burst=B&reset=S&rate=R
      The same with OGG_FILE (an Ogg file of one link, its rate R, 44100 when
      empty) as icecast relays an Ogg station: the link's header pages first, then
      whole pages from B bytes before the live point, then each page once its sound is
      due; never looped.
With a fifth argument OGG_FILE, /live.ogg plays it. It listens on 127.0.0.1, or on the
address in LIVE_STATION_HOST.
"""
import os
import socket
import socketserver
import struct
import sys
import time
import urllib.parse

from station_server import request_target, serve_announced


class Handler(socketserver.BaseRequestHandler):
    def setup(self):
        self.request.settimeout(60)

    def handle(self):
        try:
            target = request_target(self.request)
            if target is None:
                return
            url = urllib.parse.urlsplit(target)
            if url.path == "/live.ogg" and self.server.ogg:
                with open(self.server.log_file, "a") as log:
                    log.write("%.6f\n" % time.monotonic())
                query = dict(urllib.parse.parse_qsl(url.query))
                self.live_ogg(int(query.get("burst", 0)), float(query.get("reset", 0)), int(query.get("rate", 44100)))
                return
            if url.path != "/live.mp3":
                self.request.sendall(b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
                return
            with open(self.server.log_file, "a") as log:
                log.write("%.6f\n" % time.monotonic())
            query = dict(urllib.parse.parse_qsl(url.query))
            self.live(int(query.get("burst", 0)), float(query.get("reset", 0)), int(query.get("metaint", 0)),
                      float(query.get("title", 5)))
        except (BrokenPipeError, ConnectionResetError, socket.timeout, OSError):
            pass

    def live(self, burst, reset, metaint, title_seconds):
        server = self.server
        header = "ICY 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Timeline\r\nicy-br: %d\r\n" % (
            server.byte_rate * 8 // 1000)
        if metaint > 0:
            header += "icy-metaint: %d\r\n" % metaint
        self.request.sendall((header + "\r\n").encode())
        began = time.monotonic()
        at = max(server.live_position() - burst, 0)
        until_meta = metaint
        while True:
            now = time.monotonic()
            if reset and now - began >= reset:
                # An RST instead of an orderly close: the listener sees a reset connection.
                self.request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.request.close()
                return
            live = server.live_position()
            out = b""
            while at < live:
                n = min(live - at, until_meta) if metaint > 0 else live - at
                out += server.bytes_at(at, n)
                at += n
                if metaint > 0:
                    until_meta -= n
                    if until_meta == 0:
                        out += server.meta_block(at, title_seconds)
                        until_meta = metaint
            if out:
                self.request.sendall(out)
            time.sleep(0.02)


    def live_ogg(self, burst, reset, rate):
        server = self.server
        self.request.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: application/ogg\r\nicy-name: Timeline\r\n\r\n")
        began = time.monotonic()
        pages = server.ogg
        headers = [p for p in pages if p[2] == 0]
        self.request.sendall(b"".join(server.ogg_data[o:o + n] for o, n, _ in headers))

        def due(page):
            return page[2] / rate <= time.monotonic() - server.started

        live = max((i for i, p in enumerate(pages) if p[2] > 0 and due(p)), default=len(headers) - 1)
        at = live + 1
        while at > len(headers) and pages[live][0] + pages[live][1] - pages[at - 1][0] <= burst:
            at -= 1
        while at < len(pages):
            if reset and time.monotonic() - began >= reset:
                self.request.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
                self.request.close()
                return
            out = b""
            while at < len(pages) and (at <= live or due(pages[at])):
                offset, size, _ = pages[at]
                out += server.ogg_data[offset:offset + size]
                at += 1
            if out:
                self.request.sendall(out)
            time.sleep(0.02)


def ogg_pages(data):
    """(offset, size, granule) of each Ogg page."""
    pages, at = [], 0
    while at + 27 <= len(data) and data[at:at + 4] == b"OggS":
        count = data[at + 26]
        size = 27 + count + sum(data[at + 27:at + 27 + count])
        pages.append((at, size, int.from_bytes(data[at + 6:at + 14], "little", signed=True)))
        at += size
    return pages


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True

    def live_position(self):
        return int((time.monotonic() - self.started) * self.byte_rate)

    def bytes_at(self, at, n):
        out = b""
        while n > 0:
            offset = at % len(self.mp3)
            piece = self.mp3[offset:offset + n]
            out += piece
            at += len(piece)
            n -= len(piece)
        return out

    def meta_block(self, at, title_seconds):
        k = int(at / self.byte_rate / title_seconds)
        meta = ("StreamTitle='Title %d';" % k).encode()
        meta += b"\0" * (-len(meta) % 16)
        return bytes([len(meta) // 16]) + meta


def main():
    port_file, mp3_file, seconds, log_file = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
    # LIVE_STATION_HOST: the address to listen on (inside a network namespace, its own)
    server = Server((os.environ.get("LIVE_STATION_HOST", "127.0.0.1"), 0), Handler)
    with open(mp3_file, "rb") as f:
        server.mp3 = f.read()
    server.byte_rate = int(len(server.mp3) / seconds)
    server.log_file = log_file
    server.ogg = []
    if len(sys.argv) > 5:
        with open(sys.argv[5], "rb") as f:
            server.ogg_data = f.read()
        server.ogg = ogg_pages(server.ogg_data)
    server.started = time.monotonic()
    serve_announced(server, port_file)


if __name__ == "__main__":
    main()
