#pragma once
// The machine's own news of its network, from the kernel (a route netlink socket): a
// link that came up, an address or a route added. A stream off the air tries again at
// once on such news instead of at the end of its pause, so that sound is back as soon
// as the network is, whether or not a desktop service says so too.

#include <cstdint>
#include <span>

namespace quillaudio {

// True when the messages read from a route netlink socket say that something came up:
// a link up and running, an address or a route added. Links going down, addresses and
// routes removed, and anything unreadable say nothing.
bool link_news_says_up(std::span<const uint8_t> messages);

// Network thread only (one per stream's source). Where the kernel refuses the socket
// (a sandbox without netlink), fd() is -1 and nothing is ever reported.
class LinkWatch {
 public:
  LinkWatch();
  ~LinkWatch();
  LinkWatch(const LinkWatch&) = delete;
  LinkWatch& operator=(const LinkWatch&) = delete;

  // Readable when news has come; -1 when there is no watch.
  int fd() const { return fd_; }
  // Reads all the news that has come, without waiting; true when any says up.
  bool came_up();

 private:
  int fd_ = -1;
};

}  // namespace quillaudio
