/*
 * Serves canned answers on loopback connections from one thread that runs a poll loop. A
 * connection collects bytes until its request is complete, the path selects an answer, and the
 * answer then goes out as fast as its pace allows, measured from the moment it was chosen. Reads,
 * writes and accepts do not block, so a slow listener cannot hold up the others. While the thread
 * runs, it shares only the request counters and the stop flag as changing state with its owner.
 */
#include "tests/playback_stress/scripted_station.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace playback_stress {

namespace {

using Clock = std::chrono::steady_clock;

// Also the tick of paced sending and the longest an idle loop takes to notice the stop flag. At
// 16000 bytes per second, about 320 bytes fall due per tick.
constexpr int kPollMs = 20;
constexpr std::size_t kMaxRequestBytes = 8192;
constexpr std::size_t kMetaInterval = 8192;
// Indexed by the value of Script, so the order must match the enum.
constexpr const char* kPaths[kScriptCount] = {"/silent", "/mute", "/fading", "/ending"};

// What the server sends on one connection: the head at once, then the body paced.
struct Answer {
  std::string bytes;               // status line, headers and body
  std::size_t atOnce = 0;          // bytes sent without waiting
  std::size_t bytesPerSecond = 0;  // pace of the rest; 0 sends it all at once
  bool closeWhenSent = false;      // ends the stream; otherwise the connection is held
};

// An ICY metadata block is a length byte counting units of 16 bytes, then the text padded with
// zeros. "StreamTitle='Fading part 1';" has 28 characters, so it takes 2 units and 33 bytes in
// all.
std::string MetaBlock(const std::string& text) {
  const std::size_t blocks = (text.size() + 15) / 16;
  std::string block(1, static_cast<char>(blocks));
  block += text;
  block.resize(1 + blocks * 16, '\0');
  return block;
}

// The audio with a metadata block after every kMetaInterval bytes, each with a new title.
std::string WithIcyTitles(std::string_view audio) {
  std::string out;
  int part = 0;
  // A tail shorter than the interval is dropped, so the output ends on a metadata block: 64000
  // bytes of audio give 7 intervals, 57344 bytes.
  for (std::size_t at = 0; at + kMetaInterval <= audio.size(); at += kMetaInterval) {
    out += audio.substr(at, kMetaInterval);
    out += MetaBlock("StreamTitle='Fading part " + std::to_string(++part) + "';");
  }
  return out;
}

class Scripts {
 public:
  Scripts(const std::string& mp3, std::size_t bytesPerSecond) : mp3_(mp3), second_(bytesPerSecond) {}

  Answer answerFor(Script script) const {
    switch (script) {
      case Script::Silent:
        // An empty answer still counts as given: nothing ever falls due, and the connection stays
        // open until the listener leaves.
        return {};
      case Script::Mute: {
        const std::string head =
            "ICY 200 OK\r\nicy-name: Mute Station\r\nicy-br: 128\r\n"
            "content-type: audio/mpeg\r\n\r\n";
        return {head, head.size(), 0, false};
      }
      case Script::Fading: {
        // Four seconds of sound, one of them at once: the listener runs dry after four
        // seconds, and so does every reconnection.
        const std::string head =
            "ICY 200 OK\r\nicy-name: Fading Station\r\nicy-br: 128\r\n"
            "icy-metaint: " +
            std::to_string(kMetaInterval) + "\r\ncontent-type: audio/mpeg\r\n\r\n";
        // The headers are added to the first second's bytes so that they don't eat into it.
        // Metadata bytes count towards the pace like audio.
        return {head + WithIcyTitles(audio(4.0)), head.size() + second_, second_, false};
      }
      case Script::Ending: {
        const std::string body = audio(0.6);
        const std::string head =
            "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\n\r\n";
        return {head + body, head.size() + body.size(), 0, true};
      }
    }
    return {};
  }

 private:
  std::string audio(double seconds) const {
    return mp3_.substr(0, std::min(mp3_.size(), static_cast<std::size_t>(seconds * static_cast<double>(second_))));
  }

  // A reference, so the string must outlive this object; serve() passes the station's own member.
  const std::string& mp3_;
  std::size_t second_;
};

Answer NotFound() {
  const std::string head = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n";
  return {head, head.size(), 0, true};
}

std::optional<Script> ScriptOf(std::string_view request) {
  const std::size_t space = request.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  // For "GET /mute HTTP/1.0" the spaces are at 3 and 9, which gives 5 characters from position 4.
  // Without a second space the length is huge and substr stops at the end of the line.
  const std::string_view target = request.substr(space + 1, request.find(' ', space + 1) - space - 1);
  for (std::size_t i = 0; i < kScriptCount; ++i) {
    if (target == kPaths[i]) return static_cast<Script>(i);
  }
  return std::nullopt;
}

// One accepted connection; serving thread only.
class Client {
 public:
  explicit Client(int fd) : fd_(fd) {}

  int socket() const { return fd_.Get(); }
  bool blocked() const { return blocked_; }

  // Reads what the listener sent; false once it has closed or the request is too long.
  bool read() {
    char buffer[4096];
    const ssize_t n = recv(fd_.Get(), buffer, sizeof buffer, MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) return errno == EAGAIN || errno == EINTR;
    // Once answered, further input is read and discarded; reading goes on because that is how a
    // close by the listener is noticed.
    if (!answer_) request_.append(buffer, static_cast<std::size_t>(n));
    return request_.size() <= kMaxRequestBytes;
  }

  // The request line once the request is complete.
  std::optional<std::string_view> request() const {
    // Yields nothing after the reply, so a connection gets one answer and is counted once.
    if (answer_ || request_.find("\r\n\r\n") == std::string::npos) return std::nullopt;
    return std::string_view(request_).substr(0, request_.find("\r\n"));
  }

  void reply(Answer answer) {
    answer_ = std::move(answer);
    answeredAt_ = Clock::now();
  }

  // Sends what the pace allows by now; false when the connection broke.
  bool sendDue(Clock::time_point now) {
    // After the shutdown the client is kept until read() sees the listener close.
    if (!answer_ || shut_) return true;
    const std::size_t due = bytesDue(now);
    if (sent_ < due) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error here; otherwise SIGPIPE
      // could end the whole process.
      const ssize_t n = send(fd_.Get(), answer_->bytes.data() + sent_, due - sent_, MSG_DONTWAIT | MSG_NOSIGNAL);
      if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
      if (n > 0) sent_ += static_cast<std::size_t>(n);
      // Set only when the kernel took less than was due. Asking for POLLOUT all the time would
      // make poll return at once on a writable socket and spin the loop.
      blocked_ = sent_ < due;
    }
    if (sent_ == answer_->bytes.size() && answer_->closeWhenSent) {
      // The listener closes in turn; closing first could reset what it has not read yet.
      shutdown(fd_.Get(), SHUT_WR);
      shut_ = true;
    }
    return true;
  }

 private:
  // Total number of bytes that should have left by now, not the next portion; the caller subtracts
  // what is sent. At 16000 bytes per second, half a second after the reply it is atOnce plus 8000,
  // capped at the full length.
  std::size_t bytesDue(Clock::time_point now) const {
    const std::size_t total = answer_->bytes.size();
    if (answer_->bytesPerSecond == 0) return std::min(total, answer_->atOnce);
    const double seconds = std::chrono::duration<double>(now - answeredAt_).count();
    const auto paced = static_cast<std::size_t>(seconds * static_cast<double>(answer_->bytesPerSecond));
    return std::min(total, answer_->atOnce + paced);
  }

  fileio::UniqueFd fd_;
  std::string request_;
  std::optional<Answer> answer_;
  Clock::time_point answeredAt_;
  std::size_t sent_ = 0;
  bool blocked_ = false;
  bool shut_ = false;
};

// The port stays 0 in the address, so the system picks a free one and PortOf() has to ask for it.
// The descriptor has no owner yet, hence the explicit close before throwing.
int ListenOnLoopback() {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) throw std::runtime_error("scripted station: no socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 128) != 0) {
    close(fd);
    throw std::runtime_error("scripted station: cannot listen on 127.0.0.1");
  }
  return fd;
}

int PortOf(int listener) {
  sockaddr_in addr{};
  socklen_t length = sizeof addr;
  if (getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return 0;
  return ntohs(addr.sin_port);
}

}  // namespace

ScriptedStation::ScriptedStation(std::string mp3, std::size_t bytesPerSecond)
    : mp3_(std::move(mp3)),
      bytesPerSecond_(bytesPerSecond),
      listener_(ListenOnLoopback()),
      port_(PortOf(listener_.Get())),
      thread_([this] { serve(); }) {}

ScriptedStation::~ScriptedStation() {
  // The flag must be set before the join, which otherwise would wait forever.
  stop_ = true;
  thread_.join();
}

std::string ScriptedStation::url(Script script) const {
  return "http://127.0.0.1:" + std::to_string(port_) + kPaths[static_cast<std::size_t>(script)];
}

int ScriptedStation::requests(Script script) const {
  return requests_[static_cast<std::size_t>(script)];
}

void ScriptedStation::serve() {
  const Scripts scripts(mp3_, bytesPerSecond_);
  std::vector<std::unique_ptr<Client>> clients;
  std::vector<pollfd> fds;
  while (!stop_) {
    // Slot 0 is the listener and client i sits at i + 1; the loop below relies on that offset.
    fds.assign(1, pollfd{listener_.Get(), POLLIN, 0});
    for (const auto& client : clients) {
      fds.push_back(pollfd{client->socket(), static_cast<short>(POLLIN | (client->blocked() ? POLLOUT : 0)), 0});
    }
    poll(fds.data(), fds.size(), kPollMs);
    const Clock::time_point now = Clock::now();
    for (std::size_t i = 0; i < clients.size(); ++i) {
      Client& client = *clients[i];
      const short events = fds[i + 1].revents;
      bool keep = (events & (POLLERR | POLLNVAL)) == 0;
      if (keep && (events & POLLIN)) keep = client.read();
      if (keep) {
        if (const auto request = client.request()) {
          const std::optional<Script> script = ScriptOf(*request);
          if (script) ++requests_[static_cast<std::size_t>(*script)];
          client.reply(script ? scripts.answerFor(*script) : NotFound());
        }
        // Called on every pass, whatever poll reported, because the clock and not the socket makes
        // bytes fall due.
        keep = client.sendDue(now);
      }
      // Only empties the slot: erasing here would shift later clients away from their poll
      // results. The empty slots go after the loop.
      if (!keep) clients[i].reset();
    }
    std::erase(clients, nullptr);
    // New connections are accepted last, since they have no entry in fds until the next pass.
    if (fds[0].revents & POLLIN) {
      // Takes all waiting connections; the listener is non-blocking, so accept4 fails instead of
      // waiting once the queue is empty.
      for (int fd; (fd = accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        clients.push_back(std::make_unique<Client>(fd));
      }
    }
  }
}

}  // namespace playback_stress
