#!/usr/bin/env python3
"""A live station on 127.0.0.1 whose encoder breaks down: it plays a file of its
folder and then sends noise for ever.

    noise_station.py PORT_FILE FOLDER

Writes the port it listens on to PORT_FILE.
  /NAME   "HTTP/1.0 200 OK", audio/ogg, no Content-Length: the file NAME at once, then
          random bytes at 64 KB/s until the listener goes away
"""
import os
import socketserver
import sys
import time

NOISE_BYTES_PER_SECOND = 64 * 1024
NOISE_CHUNK = 8 * 1024


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        request = b""
        while b"\r\n\r\n" not in request:
            chunk = self.request.recv(4096)
            if not chunk:
                return
            request += chunk
        path = request.split(b" ", 2)[1].decode("latin-1")
        name = os.path.basename(path.split("?", 1)[0])
        file_path = os.path.join(self.server.folder, name)
        if not name or not os.path.isfile(file_path):
            self.request.sendall(b"HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n")
            return
        with open(file_path, "rb") as f:
            audio = f.read()
        try:
            self.request.sendall(b"HTTP/1.0 200 OK\r\nContent-Type: audio/ogg\r\n\r\n" + audio)
            while True:
                self.request.sendall(os.urandom(NOISE_CHUNK))
                time.sleep(NOISE_CHUNK / NOISE_BYTES_PER_SECOND)
        except OSError:
            return


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    port_file, folder = sys.argv[1], sys.argv[2]
    server = Server(("127.0.0.1", 0), Handler)
    server.folder = folder
    with open(port_file + ".tmp", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(port_file + ".tmp", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
