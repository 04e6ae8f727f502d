#pragma once
// Small HTTP helpers for talking to the test servers on 127.0.0.1 over a raw socket,
// so that tests see the status line and headers exactly as the server sends them.

#include <chrono>
#include <string>
#include <vector>

namespace test_support {

// A TCP port on 127.0.0.1 that was free a moment ago.
int FreeLocalPort();

// True when something accepts TCP connections on 127.0.0.1:port.
bool PortAnswers(int port);

struct HttpReply {
  bool connected = false;
  std::string statusLine;            // "HTTP/1.0 200 OK" or "ICY 200 OK"
  std::vector<std::string> headers;  // "Name: value" lines as sent
  std::string body;                  // up to the requested limit
  int StatusCode() const;            // 0 when there is no valid status line
  // The value of the first header of that name (case-insensitive), or "".
  std::string Header(const std::string& name) const;
};

struct HttpRequest {
  int port = 0;
  std::string target = "/";  // path and query, already encoded
  std::string method = "GET";
  std::vector<std::string> headers;  // extra "Name: value" lines
  size_t maxBody = 1 << 20;          // stop reading the body after this many bytes
  std::chrono::milliseconds timeout{3000};
};

HttpReply HttpFetch(const HttpRequest& request);
// A GET of target on 127.0.0.1:port.
HttpReply HttpGet(int port, const std::string& target, std::vector<std::string> headers = {}, size_t maxBody = 1 << 20,
                  std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

// Percent-encodes every byte that is not unreserved (RFC 3986).
std::string UrlEncode(const std::string& text);
std::string Base64(const std::string& bytes);

}  // namespace test_support
