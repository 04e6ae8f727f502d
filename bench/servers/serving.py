"""What the benchmark's Python stations share: a threaded server on 127.0.0.1 whose
port goes into a file, serving until SIGTERM or Ctrl-C."""

import signal
import socketserver
import sys


# TCPServer, not HTTPServer: that one looks up the host's full name, which can wait
# for a DNS timeout on a machine without network.
class Server(socketserver.ThreadingMixIn, socketserver.TCPServer):
    daemon_threads = True
    allow_reuse_address = True


def serve(port_file, handler):
    """Serves handler's requests, after writing the port into port_file."""
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    server = Server(("127.0.0.1", 0), handler)
    with open(port_file, "w") as f:
        f.write(f"{server.server_address[1]}\n")
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
