"""What the Python test stations share: reading a listener's request, sending a plan of
pieces each when it is due, and telling their port."""

import os
import time


def request_target(sock):
    """The target of the request line read from sock ("/" when it names none), or None
    when the listener left before the request's end."""
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = sock.recv(4096)
        if not chunk:
            return None
        data += chunk
    parts = data.split(b"\r\n", 1)[0].decode("latin-1").split(" ")
    return parts[1] if len(parts) > 1 else "/"


def send_when_due(sock, plan, start, chunk=0):
    """Sends each (seconds after start, bytes) of plan once it is due, in writes of chunk
    bytes (0: each piece as one write) as a server that buffers its output makes them;
    a listener that leaves ends it."""
    pending = b""
    try:
        for due, data in plan:
            wait = start + due - time.monotonic()
            if wait > 0:
                time.sleep(wait)
            pending += data
            size = chunk if chunk > 0 else len(pending)
            while size and len(pending) >= size:
                sock.sendall(pending[:size])
                pending = pending[size:]
    except OSError:
        pass


def serve_announced(server, port_file):
    """Writes the server's port to port_file at once (a reader never sees half of it),
    then serves until the process ends."""
    tmp = port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(tmp, port_file)
    server.serve_forever()
