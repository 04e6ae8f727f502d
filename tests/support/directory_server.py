#!/usr/bin/env python3
"""A station directory on 127.0.0.1 that answers as the community directory's servers
do, quirks and failures included.

    directory_server.py FOLDER USER_AGENT [MANY [STREAM]]

MANY (default 0) adds that many plain stations named "Many Stations 00001", ... (for
the benchmark of a search with 10,000 matches). STREAM adds the station "Local Tone"
(tags "local,tone", the good icon) whose url_resolved is that address: a real station
to listen to.

Makes a test certificate authority in FOLDER (ca.pem), a server certificate it signed
and a self-signed one it did not, and listens on three ports, written as JSON to
FOLDER/ports once they listen:
  "tls"       HTTPS with the signed certificate: the directory's calls and the icons
  "stranger"  HTTPS with the self-signed certificate: every handshake must fail
  "control"   plain HTTP for the test: GET /stats (JSON of what was asked), GET /reset

Calls on "tls" (GET with a query, or POST with a form):
  /json/stations/search   name (any part, any case), tag and tagExact, countrycode,
                          language and languageExact, order (clickcount, votes, name,
                          bitrate), reverse, hidebroken, offset, limit
  /json/stations/byuuid   uuids=a,b,...
  /json/tags, /json/countries, /json/languages   (order, reverse, hidebroken, limit)
  /json/url/UUID          counts a click
  /icons/NAME             good.png, favicon.ico, garbage.png, huge.png, bomb.png (a
                          picture that claims 40000 x 40000), anything else 404
A first path segment makes the server misbehave for the call behind it:
  /fail/...      HTTP 500
  /slow/...      answers after 3 s
  /trickle/...   the answer one byte every 50 ms
  /broken/...    the answer cut in half
  /html/...      a web page
  /object/...    a JSON object where a list belongs
  /huge/...      a list that never ends, with no length
  /declared/...  a list announced as 50 MB long
A request whose User-Agent is not USER_AGENT is answered 403 and counted.
The stations tagged "quirks" carry every oddity the directory's records have.
"""
import json
import os
import random
import ssl
import struct
import subprocess
import sys
import threading
import time
import urllib.parse
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

FOLDER = sys.argv[1]
AGENT = sys.argv[2]
MANY = int(sys.argv[3]) if len(sys.argv) > 3 else 0
STREAM = sys.argv[4] if len(sys.argv) > 4 else ""
MODES = {"fail", "slow", "trickle", "broken", "html", "object", "huge", "declared"}

stats_lock = threading.Lock()
stats = {}


def reset_stats():
    with stats_lock:
        stats.clear()
        stats.update({"requests": {}, "clicks": {}, "icons": {}, "bad_agents": 0,
                      "without_limit": 0, "agents": [], "queries": []})


def count(table, key):
    with stats_lock:
        stats[table][key] = stats[table].get(key, 0) + 1


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, capture_output=True)


def make_certificates():
    p = lambda name: os.path.join(FOLDER, name)
    ec = ["-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"]
    openssl("req", "-x509", *ec, "-days", "2", "-subj", "/CN=Quillon Test CA",
            "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign",
            "-keyout", p("ca.key"), "-out", p("ca.pem"))
    with open(p("server.ext"), "w") as ext:
        ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                  "extendedKeyUsage=serverAuth\n")
    openssl("req", *ec, "-subj", "/CN=127.0.0.1", "-keyout", p("server.key"), "-out", p("server.csr"))
    openssl("x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"),
            "-CAcreateserial", "-days", "2", "-extfile", p("server.ext"), "-out", p("server.pem"))
    openssl("req", "-x509", *ec, "-days", "2", "-subj", "/CN=127.0.0.1",
            "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", p("stranger.key"), "-out", p("stranger.pem"))


def png(width, height, rgb=(200, 40, 40)):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgb) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def bomb_png():
    header = struct.pack(">IIBBBBB", 40000, 40000, 8, 2, 0, 0, 0)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"\x00" * 4096))


def ico(side=32, bgra=(40, 40, 200, 255)):
    """A Windows icon as most favicon.ico files are: one 32-bit bitmap and its mask."""
    pixels = bytes(bgra) * (side * side)
    mask = bytes(4 * ((side + 31) // 32) * side)
    header = struct.pack("<IiiHHIIiiII", 40, side, 2 * side, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    entry = struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + image


ICONS = {
    "favicon.ico": ico(),
    "good.png": png(200, 100),
    "garbage.png": bytes(random.Random(7).getrandbits(8) for _ in range(3000)),
    "huge.png": b"\x89PNG\r\n\x1a\n" + bytes(2 * 1024 * 1024),
    "bomb.png": bomb_png(),
}

COUNTRIES = [("Germany", "DE", "german", "de"), ("France", "FR", "french", "fr"),
             ("Japan", "JP", "japanese", "ja"), ("Brazil", "BR", "portuguese", "pt")]
GENRES = ["jazz", "rock", "news", "classical", "pop"]


def uuid(n):
    return "%08x-0000-4000-8000-%012x" % (n, n)


def record(n, **fields):
    """A record with every field the directory sends, in the types it sends them."""
    country, code, language, langcode = COUNTRIES[n % len(COUNTRIES)]
    stream = "http://127.0.0.1:9/stream/%d" % n
    base = {
        "changeuuid": uuid(n + 100000), "stationuuid": uuid(n), "serveruuid": None,
        "name": "Test Station %03d" % n, "url": stream, "url_resolved": stream + ".mp3",
        "homepage": "https://example.org/%d" % n, "favicon": "",
        "tags": "%s,%s" % (GENRES[n % len(GENRES)], GENRES[(n + 2) % len(GENRES)]),
        "country": country, "countrycode": code, "iso_3166_2": None, "state": "",
        "language": language, "languagecodes": langcode,
        "votes": (n * 37) % 500, "lastchangetime": "2024-03-05 10:20:30",
        "lastchangetime_iso8601": "2024-03-05T10:20:30Z", "codec": "MP3",
        "bitrate": [64, 128, 192, 320][n % 4], "hls": 0, "lastcheckok": 0 if n % 10 == 9 else 1,
        "lastchecktime": "2024-03-06 00:00:00", "lastchecktime_iso8601": "2024-03-06T00:00:00Z",
        "lastcheckoktime": "2024-03-06 00:00:00", "lastcheckoktime_iso8601": "2024-03-06T00:00:00Z",
        "lastlocalchecktime": "", "lastlocalchecktime_iso8601": None,
        "clicktimestamp": "2024-03-06 12:00:00", "clicktimestamp_iso8601": "2024-03-06T12:00:00Z",
        "clickcount": (n * 53) % 1000, "clicktrend": (n % 7) - 3, "ssl_error": 0,
        "geo_lat": None, "geo_long": None, "has_extended_info": False,
    }
    base.update(fields)
    return base


def quirk(n, **fields):
    fields.setdefault("tags", "quirks")
    return record(n, **fields)


def catalogue(icon_base):
    stations = [record(n) for n in range(1, 241)]
    stations.append(record(241, name="Rock & Roll + 100% Hits"))
    # Oddities the real records have; each is read, none is dropped.
    stations += [
        quirk(1001, name="Numbers As Text", bitrate="128", votes="42", clickcount="7", hls="1", lastcheckok="1"),
        quirk(1002, name="Nulls Where Text Goes", homepage=None, favicon=None, state=None, language=None,
              languagecodes=None, codec=None, country=None, countrycode=None, lastchangetime=None,
              lastchangetime_iso8601=None),
        quirk(1003, name="Nothing Resolved", url_resolved=""),
        quirk(1004, name="Live HLS", hls=1, url_resolved="https://127.0.0.1:9/live/master.m3u8", codec="AAC+"),
        quirk(1005, name="Bitrate Unknown", bitrate=0, clicktrend=-12),
        quirk(1006, name="Radio \"Ümlaut\", 中文 & <b>Bold</b>\n#EXTINF:-1,Injected\t\x07 😀"),
        quirk(1007, name="Icon Good", favicon=icon_base + "/icons/good.png"),
        quirk(1008, name="Icon Garbage", favicon=icon_base + "/icons/garbage.png"),
        quirk(1009, name="Icon Huge", favicon=icon_base + "/icons/huge.png"),
        quirk(1010, name="Icon Bomb", favicon=icon_base + "/icons/bomb.png"),
        quirk(1011, name="Icon Missing", favicon=icon_base + "/icons/nothing.png"),
        quirk(1012, name="Icon Not Web", favicon="file:///etc/passwd"),
        quirk(1013, name="Resolved Not An Address", url_resolved="javascript:alert(1)"),
        quirk(1014, name="Float Votes", votes=12.0, bitrate=" 96 ", tags=" quirks , , spaced ", clickcount=5e12),
    ]
    # Records with a field that is wrong: each is dropped, the others stay.
    stations += [
        quirk(2001, name="Bitrate Is A Word", bitrate="fast"),
        quirk(2002, name="HLS Is Two", hls=2),
        quirk(2003, name="Address Not Web", url="ftp://127.0.0.1/stream", url_resolved=""),
        quirk(2004, name="Address Null", url=None, url_resolved=""),
        quirk(2005, name=None),
        quirk(2006, name="Id Not An Id", stationuuid="../../etc/passwd"),
        quirk(2007, name="Tags As List", tags=["quirks"]),
        quirk(2008, name="Votes Fraction", votes=1.5),
    ]
    stations += [record(100000 + i, name="Many Stations %05d" % i) for i in range(1, MANY + 1)]
    if STREAM:
        stations.append(record(3001, name="Local Tone", url=STREAM, url_resolved=STREAM, tags="local,tone",
                               favicon=icon_base + "/icons/good.png", lastcheckok=1))
    missing_id = quirk(2009, name="Id Missing")
    del missing_id["stationuuid"]
    stations.append(missing_id)
    return stations


def as_int(value):
    try:
        return int(float(value))
    except (TypeError, ValueError):
        return 0


def tag_list(station):
    tags = station.get("tags")
    if isinstance(tags, list):
        return tags
    return [t.strip() for t in tags.split(",")] if isinstance(tags, str) else []


def search(stations, query):
    def one(key, default=""):
        return query.get(key, [default])[0]
    found = list(stations)
    name = one("name").lower()
    if name:
        found = [s for s in found if isinstance(s.get("name"), str) and name in s["name"].lower()]
    if one("tag"):
        found = [s for s in found if one("tag") in tag_list(s)]
    if one("countrycode"):
        found = [s for s in found if s.get("countrycode") == one("countrycode")]
    if one("language"):
        found = [s for s in found if one("language") == s.get("language")]
    if one("hidebroken") == "true":
        found = [s for s in found if str(s.get("lastcheckok")) != "0"]
    order = one("order", "name")
    key = (lambda s: str(s.get("name") or "").lower()) if order == "name" else (lambda s: as_int(s.get(order)))
    found.sort(key=lambda s: (key(s), str(s.get("stationuuid"))), reverse=one("reverse") == "true")
    offset = as_int(one("offset", "0"))
    limit = as_int(one("limit", "100000"))
    return found[offset:offset + limit]


def filter_list(stations, kind, query):
    counts = {}
    for s in stations:
        if query.get("hidebroken", [""])[0] == "true" and str(s.get("lastcheckok")) == "0":
            continue
        if kind == "tags":
            keys = [(t, None) for t in tag_list(s)]
        elif kind == "countries":
            keys = [(s.get("country"), s.get("countrycode"))]
        else:
            keys = [(s.get("language"), s.get("languagecodes"))]
        for key in keys:
            if key[0]:
                counts[key] = counts.get(key, 0) + 1
    code = {"tags": None, "countries": "iso_3166_1", "languages": "iso_639"}[kind]
    values = []
    for (name, iso), n in counts.items():
        value = {"name": name, "stationcount": n}
        if code:
            value[code] = iso
        values.append(value)
    values.sort(key=lambda v: v["stationcount"], reverse=True)
    # Entries as the directory has them now and then: one without a name, a count
    # as text.
    values.append({"name": None, "stationcount": 3})
    values.append({"name": "counted as text", "stationcount": "12"})
    return values[:as_int(query.get("limit", ["100000"])[0])]


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        sys.stderr.write("%s %s\n" % (self.server.name, fmt % args))

    def send(self, status, body, kind="application/json", length=True):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        if length:
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        size = as_int(self.headers.get("Content-Length", "0"))
        form = urllib.parse.parse_qs(self.rfile.read(size).decode("utf-8", "replace"))
        self.answer(form)

    def do_GET(self):
        self.answer({})

    def answer(self, form):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        query.update(form)
        if self.server.name == "control":
            return self.control(url.path)
        with stats_lock:
            stats["agents"].append(self.headers.get("User-Agent", ""))
            stats["queries"].append(self.path)
        if self.headers.get("User-Agent") != AGENT:
            with stats_lock:
                stats["bad_agents"] += 1
            return self.send(403, b'{"error": "send a User-Agent that names the client"}')
        parts = url.path.split("/")
        mode = parts[1] if len(parts) > 1 and parts[1] in MODES else ""
        path = "/" + "/".join(parts[2:]) if mode else url.path
        count("requests", mode or "normal")
        if path.startswith("/icons/"):
            return self.icon(path[len("/icons/"):])
        body = self.api(path, query)
        if body is None:
            return self.send(404, b'{"error": "unknown call"}')
        self.misbehave(mode, json.dumps(body, ensure_ascii=False).encode())

    def api(self, path, query):
        stations = self.server.stations
        if path == "/json/stations/search":
            if "limit" not in query:
                with stats_lock:
                    stats["without_limit"] += 1
            return search(stations, query)
        if path == "/json/stations/byuuid":
            wanted = query.get("uuids", [""])[0].split(",")
            by_id = {s.get("stationuuid"): s for s in stations}
            return [by_id[u] for u in wanted if u in by_id]
        for kind in ("tags", "countries", "languages"):
            if path == "/json/" + kind:
                return filter_list(stations, kind, query)
        if path.startswith("/json/url/"):
            wanted = path[len("/json/url/"):]
            for s in stations:
                if s.get("stationuuid") == wanted:
                    count("clicks", wanted)
                    return {"ok": "true", "message": "retrieved station url", "stationuuid": wanted,
                            "name": s["name"], "url": s["url_resolved"] or s["url"]}
            return {"ok": "false", "message": "did not find station with matching uuid", "stationuuid": wanted,
                    "name": "", "url": ""}
        return None

    def misbehave(self, mode, body):
        if mode == "fail":
            return self.send(500, b'{"error": "database unavailable"}')
        if mode == "slow":
            time.sleep(3)
        if mode == "trickle":
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            for i in range(len(body)):
                self.wfile.write(body[i:i + 1])
                self.wfile.flush()
                time.sleep(0.05)
            return
        if mode == "broken":
            return self.send(200, body[:len(body) // 2])
        if mode == "html":
            return self.send(200, b"<html><body>Service moved</body></html>", "text/html")
        if mode == "object":
            return self.send(200, b'{"error": "not a list"}')
        if mode in ("huge", "declared"):
            return self.endless(mode == "declared")
        self.send(200, body)

    def endless(self, declared):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        if declared:
            self.send_header("Content-Length", str(50 * 1024 * 1024))
        else:
            self.send_header("Connection", "close")
        self.end_headers()
        self.close_connection = True
        piece = (json.dumps(record(1)) + ",").encode() * 64
        self.wfile.write(b"[")
        for _ in range((64 * 1024 * 1024) // len(piece)):
            self.wfile.write(piece)

    def icon(self, name):
        count("icons", name)
        if name not in ICONS:
            return self.send(404, b"not found", "text/plain")
        self.send(200, ICONS[name], "image/png")

    def control(self, path):
        if path == "/reset":
            reset_stats()
            return self.send(200, b"{}")
        with stats_lock:
            body = json.dumps(stats).encode()
        self.send(200, body)


class Server(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, name, tls):
        super().__init__(("127.0.0.1", 0), Handler)
        self.name = name
        self.tls = tls
        self.stations = []

    def finish_request(self, request, client_address):
        # The handshake runs on the connection's own thread, so one that fails or
        # hangs holds up no other.
        if self.tls:
            try:
                request = self.tls.wrap_socket(request, server_side=True)
            except (ssl.SSLError, OSError):
                return
            try:
                super().finish_request(request, client_address)
            finally:
                request.close()
            return
        super().finish_request(request, client_address)


def tls_context(certificate, key):
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(FOLDER, certificate), os.path.join(FOLDER, key))
    return context


def main():
    make_certificates()
    reset_stats()
    servers = {"tls": Server("tls", tls_context("server.pem", "server.key")),
               "stranger": Server("stranger", tls_context("stranger.pem", "stranger.key")),
               "control": Server("control", None)}
    ports = {name: server.server_address[1] for name, server in servers.items()}
    stations = catalogue("https://127.0.0.1:%d" % ports["tls"])
    for server in servers.values():
        server.stations = stations
        threading.Thread(target=server.serve_forever, daemon=True).start()
    with open(os.path.join(FOLDER, "ports.tmp"), "w") as out:
        json.dump(ports, out)
    os.rename(os.path.join(FOLDER, "ports.tmp"), os.path.join(FOLDER, "ports"))
    threading.Event().wait()


if __name__ == "__main__":
    main()
