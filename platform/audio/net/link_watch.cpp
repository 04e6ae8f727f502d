/*
 * Condenses the kernel's route netlink broadcasts into one yes or no. The constructor joins the
 * multicast groups for links, addresses and routes; came_up then drains the non-blocking socket
 * and passes each datagram to link_news_says_up, which walks the messages packed inside. A failed
 * socket or bind leaves fd_ at -1, which came_up and the destructor test first.
 */
#include "platform/audio/net/link_watch.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace quillaudio {

bool link_news_says_up(std::span<const uint8_t> messages) {
  bool up = false;
  while (messages.size() >= sizeof(nlmsghdr)) {
    nlmsghdr header;
    std::memcpy(&header, messages.data(), sizeof header);
    // A length below the header's own size would wrap the subtraction below, and one past the end
    // would overrun the span; the walk stops but keeps what it has found.
    if (header.nlmsg_len < sizeof(nlmsghdr) || header.nlmsg_len > messages.size()) break;
    const std::span<const uint8_t> body = messages.subspan(NLMSG_HDRLEN, header.nlmsg_len - NLMSG_HDRLEN);
    switch (header.nlmsg_type) {
      case RTM_NEWLINK:
        if (body.size() >= sizeof(ifinfomsg)) {
          ifinfomsg link;
          std::memcpy(&link, body.data(), sizeof link);
          const unsigned running = IFF_UP | IFF_RUNNING;
          // IFF_UP alone only means the interface is switched on, so IFF_RUNNING is required too.
          // Loopback runs without any network.
          up |= (link.ifi_flags & running) == running && !(link.ifi_flags & IFF_LOOPBACK);
        }
        break;
      case RTM_NEWADDR:
      case RTM_NEWROUTE:
        up = true;
        break;
      default:
        break;
    }
    // Messages start on 4-byte boundaries: a length of 30 steps 32.
    const size_t step = NLMSG_ALIGN(header.nlmsg_len);
    if (step >= messages.size()) break;
    messages = messages.subspan(step);
  }
  return up;
}

LinkWatch::LinkWatch() {
  fd_ = socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd_ < 0) return;
  sockaddr_nl address{};
  address.nl_family = AF_NETLINK;
  address.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE | RTMGRP_IPV6_ROUTE;
  if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd_);
    fd_ = -1;
  }
}

LinkWatch::~LinkWatch() {
  if (fd_ >= 0) close(fd_);
}

bool LinkWatch::came_up() {
  if (fd_ < 0) return false;
  bool up = false;
  alignas(nlmsghdr) std::array<uint8_t, 16384> buffer;
  while (true) {
    const ssize_t n = recv(fd_, buffer.data(), buffer.size(), 0);
    // Nothing more to read; an overrun (ENOBUFS) lost news, which may have said up.
    if (n < 0) return up || errno == ENOBUFS;
    if (n == 0) return up;
    up |= link_news_says_up(std::span(buffer.data(), static_cast<size_t>(n)));
  }
}

}  // namespace quillaudio
