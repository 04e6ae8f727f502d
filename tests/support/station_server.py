"""What the Python test stations share: reading a listener's request, and telling
their port."""

import os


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


def serve_announced(server, port_file):
    """Writes the server's port to port_file at once (a reader never sees half of it),
    then serves until the process ends."""
    tmp = port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(tmp, port_file)
    server.serve_forever()
