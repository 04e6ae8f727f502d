/*
 * Speaks plain HTTP/1.0 over loopback sockets and keeps what the server sent in an HttpReply.
 * HttpGet fills in a request for HttpFetch, which connects, sends, collects bytes until the server
 * closes or a limit is reached, and has ParseHead split the part before the blank line. A failed
 * fetch does not throw: the caller sees it in connected, an empty status line or status code 0.
 * FreeLocalPort does throw, as it has no such value to return.
 */
#include "tests/support/local_http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "platform/fileio/unique_fd.h"

namespace test_support {
namespace {

// A TCP socket of its own, closed when it goes away.
class Socket : public fileio::UniqueFd {
 public:
  // When socket fails this holds -1, which Connect and FreeLocalPort test for before use.
  Socket() : UniqueFd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
};

sockaddr_in Loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

bool Connect(const Socket& s, int port) {
  sockaddr_in addr = Loopback(port);
  return s.Get() >= 0 && connect(s.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

// send may take part of the data, hence the loop. MSG_NOSIGNAL turns a connection closed by the
// peer into an error here; otherwise SIGPIPE could end the test process.
bool SendAll(int fd, const std::string& data) {
  size_t sent = 0;
  while (sent < data.size()) {
    ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Lines may end in "\r\n" or a bare "\n". The first is the status line even when it is empty, and
// later empty lines are dropped.
void ParseHead(const std::string& head, HttpReply& reply) {
  size_t pos = 0;
  bool first = true;
  while (pos < head.size()) {
    size_t end = head.find('\n', pos);
    if (end == std::string::npos) end = head.size();
    std::string line = head.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first)
      reply.statusLine = line;
    else if (!line.empty())
      reply.headers.push_back(line);
    first = false;
    pos = end + 1;
  }
}

}  // namespace

int FreeLocalPort() {
  Socket s;
  // Port 0 makes the kernel choose a free port, which getsockname then reads back. The socket
  // closes on return, leaving the port for the server to bind.
  sockaddr_in addr = Loopback(0);
  if (s.Get() < 0 || bind(s.Get(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    throw std::runtime_error("cannot bind a port on 127.0.0.1");
  socklen_t len = sizeof addr;
  getsockname(s.Get(), reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

bool PortAnswers(int port) {
  Socket s;
  return Connect(s, port);
}

// Takes the number after the first space, so "ICY 200 OK" gives 200 just as an HTTP line does.
// atoi gives 0 when no digits follow.
int HttpReply::StatusCode() const {
  size_t space = statusLine.find(' ');
  if (space == std::string::npos) return 0;
  return std::atoi(statusLine.c_str() + space + 1);
}

std::string HttpReply::Header(const std::string& name) const {
  for (const auto& h : headers) {
    size_t colon = h.find(':');
    // The name's length has to match before the letters are compared: "Content" is not taken for
    // "Content-Type: x", whose colon is at 12, not 7.
    if (colon == std::string::npos || colon != name.size()) continue;
    if (strncasecmp(h.c_str(), name.c_str(), colon) != 0) continue;
    size_t v = colon + 1;
    while (v < h.size() && (h[v] == ' ' || h[v] == '\t')) ++v;
    return h.substr(v);
  }
  return "";
}

HttpReply HttpFetch(const HttpRequest& request) {
  HttpReply reply;
  Socket s;
  if (!Connect(s, request.port)) return reply;
  reply.connected = true;
  // With HTTP/1.0 the server marks the end of the body by closing, so recv returning 0 ends the
  // loop and no chunked coding has to be undone.
  std::string req = request.method + " " + request.target +
                    " HTTP/1.0\r\nHost: 127.0.0.1:" + std::to_string(request.port) +
                    "\r\nUser-Agent: quillon-tests\r\n";
  for (const auto& h : request.headers) req += h + "\r\n";
  req += "\r\n";
  if (!SendAll(s.Get(), req)) return reply;

  // One deadline covers the whole reply, and poll waits only for what is left of it, so an endless
  // stream that keeps sending still ends on time. Connecting and sending come before it starts.
  const auto deadline = std::chrono::steady_clock::now() + request.timeout;
  std::string data;
  bool headDone = false;
  char buf[16384];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{s.Get(), POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
    ssize_t n = recv(s.Get(), buf, sizeof buf, 0);
    if (n <= 0) break;
    data.append(buf, static_cast<size_t>(n));
    if (!headDone) {
      // Searched in all the data so far, since the blank line may be split between two reads.
      size_t end = data.find("\r\n\r\n");
      size_t skip = 4;
      if (end == std::string::npos) {
        end = data.find("\n\n");
        skip = 2;
      }
      if (end == std::string::npos) continue;
      ParseHead(data.substr(0, end), reply);
      // From here data holds body bytes alone, so maxBody does not count the head. The last read
      // can overshoot it by up to 16383 bytes, which the resize below cuts off.
      data.erase(0, end + skip);
      headDone = true;
    }
    if (data.size() >= request.maxBody) break;
  }
  // The reply ended before a blank line: what came is parsed as the head, and the body stays
  // empty.
  if (!headDone) {
    ParseHead(data, reply);
    data.clear();
  }
  if (data.size() > request.maxBody) data.resize(request.maxBody);
  reply.body = std::move(data);
  return reply;
}

HttpReply HttpGet(int port, const std::string& target, std::vector<std::string> headers, size_t maxBody,
                  std::chrono::milliseconds timeout) {
  HttpRequest request;
  request.port = port;
  request.target = target;
  request.headers = std::move(headers);
  request.maxBody = maxBody;
  request.timeout = timeout;
  return HttpFetch(request);
}

std::string UrlEncode(const std::string& text) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes from 0x80 up give valid indexes into hex: 0xC3 becomes "%C3", from 12
  // and 3.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Base64(const std::string& bytes) {
  static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
    out += table[v >> 18];
    out += table[(v >> 12) & 63];
    out += table[(v >> 6) & 63];
    out += table[v & 63];
  }
  // One or two bytes left over are padded with "=": "M" gives "TQ==" and "Ma" gives "TWE=". Input
  // whose length is a multiple of 3 needs neither branch.
  if (i + 1 == bytes.size()) {
    unsigned v = (unsigned char)bytes[i] << 16;
    out += table[v >> 18];
    out += table[(v >> 12) & 63];
    out += "==";
  } else if (i + 2 == bytes.size()) {
    unsigned v = (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8;
    out += table[v >> 18];
    out += table[(v >> 12) & 63];
    out += table[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

}  // namespace test_support
