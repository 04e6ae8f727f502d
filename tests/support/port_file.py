"""How the test servers tell their port: written whole into a file, then served."""

import os


def serve_announced(server, port_file):
    """Writes the server's port to port_file at once (a reader never sees half of it),
    then serves until the process ends."""
    tmp = port_file + ".tmp"
    with open(tmp, "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(tmp, port_file)
    server.serve_forever()
