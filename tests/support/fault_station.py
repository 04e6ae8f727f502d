#!/usr/bin/env python3
"""A station server on 127.0.0.1 that answers the way real and broken stations do.

    fault_station.py PORT_FILE MP3_FILE [CERT KEY]

Writes the port it listens on to PORT_FILE. With CERT and KEY it speaks TLS. Files
put beside MP3_FILE are served by /files/ and /paced/.
Paths:
  /file.mp3               the MP3 file, with Content-Length (a finite stream)
  /icy?metaint=N&title=T&charset=C
                          "ICY 200 OK", the MP3 looped forever with a metadata
                          block StreamTitle='T'; (T encoded in C, UTF-8 when
                          empty) every N audio bytes
  /icy?metaint=N&titles=A,B,C&every=K
                          the same with a new title every K metadata blocks, in
                          turn, as a station announces its songs
  /icy-truncated          metadata announced longer than what comes, then closed
  /icy-oversized          metadata blocks of 4080 bytes without a zero byte
  /icy-garbage            metadata blocks of 4080 random bytes, zero bytes and
                          quotes among them
  /error/N                the status N with an empty body
  /dribble                an MP3 answer, status line and headers included, one byte
                          every 100 ms
  /short-length           the MP3 whole, announced with half its length
  /lying-chunks/NAME      chunked: one honest chunk of the MP3, then chunks whose
                          sizes claim more than they hold; counted
  /headers?kb=N           N KB of header lines, then the MP3 (a server that never
                          stops sending headers, as far as a client can tell)
  /files/NAME?type=T      the file NAME, with Content-Length (and Content-Type T
                          when given: a mislabelled stream)
  /mid-frame.mp3?hold=N   the MP3 from inside its first frame, no ICY, in real time
                          with no head start, looped; with N, only its first N bytes
                          at once and then nothing while the listener stays
  /paced/NAME             the Ogg file NAME with no head start: each page goes out
                          when the sound before it has been heard in real time
  /noise/NAME             the file NAME at once, then random bytes at 64 KB/s until
                          the listener goes away (an encoder that broke down)
  /redirect/N             N redirects, then /file.mp3
  /loop                   redirects to itself
  /to-file                redirects to a file:// address
  /silent                 accepts and never answers
  /mute                   answers 200 audio/mpeg, then sends nothing
  /counted-chunked.mp3    the MP3 once, sent in chunks (no Content-Length), counted
  /garbage                300 KB of random bytes as audio/mpeg
  /html                   a web page
  /empty                  200 with no body
  /trickle                2 s of the MP3 at once, 3 s of nothing, then the MP3 at 95 %
                          of its playing speed (a marginal connection)
  /counted/NAME?type=T&delay=MS
                          "HTTP/1.0 200 OK" with Content-Type T (none when empty), the
                          MP3 looped forever; every request is counted under NAME, and
                          answered MS milliseconds late (a far-away station)
  /counted-link/NAME.m3u  an M3U link to /counted/NAME, counted under its own path
  /status?line=L          the status line L, then audio/mpeg headers and the MP3 looped
  /link/NAME.pls          a PLS from the LINKS table below, counted
  /fan/NAME/...           a PLS of 64 entries, each another /fan/NAME address one
                          level deeper (a station link that fans out without end)
  /self/NAME.pls          a PLS of 64 entries that are all its own address
  /hls/NAME/list.m3u8?segments=N&audio=K&sequence=S&live=1&uri=U
                          an HLS media playlist (target 3 s) of N segments from
                          sequence S (0 when empty): the first K are 3 s of the MP3,
                          the rest answer 404; ends with #EXT-X-ENDLIST unless live.
                          U gives the addresses of the segments after the first K
                          instead: "file" a file:// address, "self" the playlist's
                          own, "long" a 100 KB address on this server
  /requests/PATH          how many requests /PATH has had, as text; the addresses of
                          /counted..., /link, /fan, /self and /hls are also counted
                          under their first two path segments (/fan/NAME, ...)
"""
import os
import random
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse

from station_server import request_target, serve_announced

# Station links by name: the entries of /link/NAME.pls, in order.
LINKS = {
    # Three mirrors that accept and never answer, then one that plays.
    "slow-mirrors": ["/silent?mirror=1", "/silent?mirror=2", "/silent?mirror=3", "/counted/mirror-good"],
    # Mirrors that are all gone: missing, refused, a web page, a server error.
    "dead-mirrors": ["/error/404", "http://127.0.0.1:1/closed.mp3", "/html", "/error/500"],
}
COUNTED = ("/counted", "/link/", "/fan/", "/self/", "/hls/", "/lying-chunks/")


class Handler(socketserver.BaseRequestHandler):
    def setup(self):
        self.request.settimeout(60)

    def send(self, data):
        self.request.sendall(data if isinstance(data, bytes) else data.encode())

    def handle(self):
        try:
            target = request_target(self.request)
            if target is None:
                return
            self.target = target
            url = urllib.parse.urlsplit(target)
            query = dict(urllib.parse.parse_qsl(url.query))
            self.route(url.path, query)
        except (BrokenPipeError, ConnectionResetError, socket.timeout, ssl.SSLError, OSError):
            pass

    def count(self, path):
        group = "/".join(path.split("/")[:3])
        with self.server.lock:
            for key in {path, group}:
                self.server.requests[key] = self.server.requests.get(key, 0) + 1

    def send_text(self, content_type, body):
        self.send("HTTP/1.0 200 OK\r\nContent-Type: %s\r\nContent-Length: %d\r\n\r\n%s"
                  % (content_type, len(body), body))

    def send_pls(self, entries):
        self.send_text("audio/x-scpls", "[playlist]\n" + "".join(
            "File%d=%s\n" % (n + 1, entry) for n, entry in enumerate(entries)))

    def hls(self, path, query):
        folder, name = path.rsplit("/", 1)
        if name != "list.m3u8":
            if name.startswith("audio"):
                self.send("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: %d\r\n\r\n"
                          % len(self.server.mp3))
                self.send(self.server.mp3)
            else:
                self.send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")
            return
        segments, audio = int(query.get("segments", "1")), int(query.get("audio", "0"))
        lines = ["#EXTM3U", "#EXT-X-VERSION:3", "#EXT-X-TARGETDURATION:3"]
        if query.get("sequence"):
            lines.append("#EXT-X-MEDIA-SEQUENCE:" + query["sequence"])
        odd = {"file": "file:///etc/passwd",
               "self": self.target,
               "long": "%s/long-%s.mp3" % (folder, "a" * 100 * 1024)}.get(query.get("uri", ""))
        for n in range(segments):
            if n < audio:
                uri = "%s/audio%d.mp3" % (folder, n)
            else:
                uri = odd or "%s/missing%d.mp3" % (folder, n)
            lines += ["#EXTINF:3.0,Part %d" % n, uri]
        if query.get("live") != "1":
            lines.append("#EXT-X-ENDLIST")
        self.send_text("application/vnd.apple.mpegurl", "\n".join(lines) + "\n")

    def route(self, path, query):
        mp3 = self.server.mp3
        if path.startswith(COUNTED):
            self.count(path)
        if path.startswith("/link/"):
            self.send_pls(LINKS.get(path[len("/link/"):].rsplit(".", 1)[0], []))
        elif path.startswith("/fan/"):
            self.send_pls(["%s/%d.pls" % (path.rsplit(".", 1)[0], n) for n in range(64)])
        elif path.startswith("/self/"):
            self.send_pls([path] * 64)
        elif path.startswith("/hls/"):
            self.hls(path, query)
        elif path == "/status":
            self.send("%s\r\nContent-Type: audio/mpeg\r\n\r\n" % query.get("line", ""))
            while True:
                self.send(mp3)
        elif path.startswith("/counted/"):
            content_type = query.get("type", "audio/mpeg")
            time.sleep(int(query.get("delay", "0")) / 1000)
            self.send("HTTP/1.0 200 OK\r\n%s\r\n" % ("Content-Type: %s\r\n" % content_type if content_type else ""))
            while True:
                self.send(mp3)
        elif path.startswith("/counted-link/"):
            name = path[len("/counted-link/"):].rsplit(".", 1)[0]
            body = "#EXTM3U\n/counted/%s\n" % name
            self.send("HTTP/1.0 200 OK\r\nContent-Type: audio/x-mpegurl\r\nContent-Length: %d\r\n\r\n%s"
                      % (len(body), body))
        elif path.startswith("/requests/"):
            with self.server.lock:
                count = self.server.requests.get(path[len("/requests"):], 0)
            self.send("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: %d\r\n\r\n%d"
                      % (len(str(count)), count))
        elif path == "/file.mp3":
            self.send("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: %d\r\n"
                      "Connection: close\r\n\r\n" % len(mp3))
            self.send(mp3)
        elif path == "/icy":
            titles = query["titles"].split(",") if query.get("titles") else [query.get("title", "Odd Song")]
            self.icy(query.get("metaint", "8192"), titles, query.get("charset") or "utf-8",
                     int(query.get("every") or 0))
        elif path == "/icy-truncated":
            self.send("ICY 200 OK\r\nicy-metaint: 16000\r\n\r\n")
            self.send(mp3[:16000] + bytes([200]) + b"StreamTitle='cut")
        elif path == "/icy-oversized":
            self.send("ICY 200 OK\r\nicy-metaint: 2000\r\n\r\n")
            pos = 0
            while True:
                self.send(mp3[pos:pos + 2000] + bytes([255]) + b"A" * 4080)
                pos = (pos + 2000) % (len(mp3) - 2000)
        elif path.startswith("/redirect/"):
            n = int(path.rsplit("/", 1)[1])
            where = "/file.mp3" if n <= 0 else "/redirect/%d" % (n - 1)
            self.send("HTTP/1.1 302 Found\r\nLocation: %s\r\nContent-Length: 0\r\nConnection: close\r\n\r\n" % where)
        elif path == "/loop":
            self.send("HTTP/1.1 302 Found\r\nLocation: /loop\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
        elif path == "/to-file":
            self.send("HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
        elif path == "/headers":
            self.send("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\n")
            line = "X-Junk: %s\r\n" % ("j" * 1016)
            for _ in range(int(query.get("kb", "1024"))):
                self.send(line)
            self.send("\r\n")
            while True:
                self.send(mp3)
        elif path.startswith("/error/"):
            self.send("HTTP/1.1 %s Odd\r\nContent-Type: text/plain\r\nContent-Length: 0\r\n\r\n" % path[len("/error/"):])
        elif path == "/dribble":
            answer = b"HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n" + mp3
            for at in range(len(answer)):
                self.send(answer[at:at + 1])
                time.sleep(0.1)
        elif path == "/short-length":
            self.send("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: %d\r\n"
                      "Connection: close\r\n\r\n" % (len(mp3) // 2))
            self.send(mp3)
        elif path.startswith("/lying-chunks/"):
            self.lying_chunks()
        elif path.startswith("/files/"):
            self.send_file(path[len("/files/"):], query.get("type"))
        elif path == "/mid-frame.mp3":
            self.send_mid_frame(int(query.get("hold", "0")))
        elif path.startswith("/paced/"):
            self.send_paced(path[len("/paced/"):])
        elif path.startswith("/noise/"):
            name = path[len("/noise/"):]
            self.send("HTTP/1.0 200 OK\r\nContent-Type: %s\r\n\r\n" % content_type_of(name))
            self.send(self.file_bytes(name))
            while True:
                self.send(os.urandom(8 * 1024))
                time.sleep(1 / 8)
        elif path == "/icy-garbage":
            self.send("ICY 200 OK\r\nicy-metaint: 2000\r\n\r\n")
            noise = random.Random(11)
            pos = 0
            while True:
                self.send(mp3[pos:pos + 2000] + bytes([255]) + noise.randbytes(4080).replace(b"\0", b"'"))
                pos = (pos + 2000) % (len(mp3) - 2000)
        elif path == "/mute":
            self.send("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n")
            time.sleep(60)
        elif path == "/counted-chunked.mp3":
            self.send("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nTransfer-Encoding: chunked\r\n"
                      "Connection: close\r\n\r\n")
            for at in range(0, len(mp3), 4096):
                piece = mp3[at:at + 4096]
                self.send(b"%x\r\n" % len(piece) + piece + b"\r\n")
                if at == 0:
                    time.sleep(0.5)  # the stream is open before the body ends
            self.send("0\r\n\r\n")
        elif path == "/silent":
            time.sleep(60)
        elif path == "/garbage":
            noise = random.Random(7).randbytes(300 * 1024)
            self.send("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: %d\r\n\r\n" % len(noise))
            self.send(noise)
        elif path == "/html":
            page = b"<html><body>" + b"<p>Not a station.</p>" * 2000 + b"</body></html>"
            self.send("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: %d\r\n\r\n" % len(page))
            self.send(page)
        elif path == "/trickle":
            self.send("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n")
            per_second = 128000 // 8
            looped = mp3 * 64
            self.send(looped[:2 * per_second])
            at = 2 * per_second
            time.sleep(3)
            chunk = per_second * 38 // 100  # 0.38 s of sound every 0.4 s
            while at + chunk <= len(looped):
                self.send(looped[at:at + chunk])
                at += chunk
                time.sleep(0.4)
        elif path == "/empty":
            self.send("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: 0\r\n\r\n")
        else:
            self.send("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n")

    def lying_chunks(self):
        mp3 = self.server.mp3
        self.send("HTTP/1.1 200 OK\r\nContent-Type: audio/mpeg\r\nTransfer-Encoding: chunked\r\n\r\n")
        first = mp3[:32 * 1024]
        self.send(b"%x\r\n" % len(first) + first + b"\r\n")
        # Each chunk claims twice its size: the reader takes the next size line as
        # sound and then looks for a size in the middle of the audio.
        at = len(first)
        while at + 4096 <= len(mp3):
            self.send(b"%x\r\n" % (2 * 4096) + mp3[at:at + 4096] + b"\r\n")
            at += 4096
            time.sleep(0.05)

    def file_bytes(self, name):
        folder = os.path.dirname(self.server.mp3_file)
        path = os.path.join(folder, os.path.basename(name))
        with open(path, "rb") as f:
            return f.read()

    def send_file(self, name, content_type=None):
        data = self.file_bytes(name)
        self.send("HTTP/1.1 200 OK\r\nContent-Type: %s\r\nContent-Length: %d\r\nConnection: close\r\n\r\n"
                  % (content_type or content_type_of(name), len(data)))
        self.send(data)

    def send_mid_frame(self, hold):
        # 100 bytes into the first frame: no frame header at the start of the answer.
        mp3 = self.server.mp3
        self.send("HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\n\r\n")
        if hold:
            self.send(mp3[100:100 + hold])
            time.sleep(60)
            return
        stream, start, sent = mp3[100:], time.monotonic(), 0
        piece = 128000 // 8 // 10  # a tenth of a second at 128 kbit/s
        while True:
            if len(stream) < piece:
                stream += mp3
            delay = start + sent / (128000 // 8) - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            self.send(stream[:piece])
            stream, sent = stream[piece:], sent + piece

    def send_paced(self, name):
        data = self.file_bytes(name)
        self.send("HTTP/1.0 200 OK\r\nContent-Type: %s\r\n\r\n" % content_type_of(name))
        start = time.monotonic()
        for page, seconds_before in ogg_pages(data):
            delay = start + seconds_before - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            self.send(page)
        time.sleep(60)

    def icy(self, metaint_text, titles, charset, every):
        self.send("ICY 200 OK\r\nicy-name: Odd Station\r\nicy-br: 64\r\nicy-metaint: %s\r\n\r\n" % metaint_text)
        mp3 = self.server.mp3
        try:
            metaint = int(metaint_text)
        except ValueError:
            metaint = 0
        if metaint <= 0 or metaint > 1 << 20:
            while True:
                self.send(mp3)
        blocks = []
        for title in titles:
            meta = ("StreamTitle='%s';" % title).encode(charset)
            meta += b"\0" * (-len(meta) % 16)
            blocks.append(bytes([len(meta) // 16]) + meta)
        stream = mp3
        pos = 0
        sent = 0
        while True:
            while len(stream) - pos < metaint:
                stream = stream[pos:] + mp3
                pos = 0
            self.send(stream[pos:pos + metaint])
            pos += metaint
            # A title comes once; afterwards empty blocks, as icecast sends them.
            if sent == 0 or (every > 0 and sent % every == 0):
                self.send(blocks[(sent // every if every > 0 else 0) % len(blocks)])
            else:
                self.send(b"\0")
            sent += 1


def content_type_of(name):
    return {"ogg": "audio/ogg", "opus": "audio/ogg", "mp3": "audio/mpeg"}.get(name.rsplit(".", 1)[-1], "")


def ogg_pages(data):
    """Each Ogg page with the seconds of sound that come before it (48 kHz granules)."""
    at, heard = 0, 0.0
    while at + 27 <= len(data) and data[at:at + 4] == b"OggS":
        count = data[at + 26]
        size = 27 + count + sum(data[at + 27:at + 27 + count])
        granule = int.from_bytes(data[at + 6:at + 14], "little", signed=True)
        yield data[at:at + size], heard
        if granule > 0:
            heard = granule / 48000.0
        at += size


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    port_file, mp3_file = sys.argv[1], sys.argv[2]
    server = Server(("127.0.0.1", 0), Handler)
    server.lock = threading.Lock()
    server.requests = {}
    server.mp3_file = mp3_file
    with open(mp3_file, "rb") as f:
        server.mp3 = f.read()
    if len(sys.argv) > 4:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[3], sys.argv[4])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    serve_announced(server, port_file)


if __name__ == "__main__":
    main()
