"""What the benchmark's Python stations share: a threaded server on 127.0.0.1 whose
port goes into a file, serving until SIGTERM or Ctrl-C."""

import http.server
import signal
import socketserver
import sys


class QuietHandler(http.server.BaseHTTPRequestHandler):
    """A request handler that keeps the benchmark's output free of request logs."""

    def log_message(self, *args):
        pass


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
