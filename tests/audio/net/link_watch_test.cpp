/*
 * Checks which netlink messages count as news that a connection may be back. Small builders lay
 * out raw messages in a byte vector, header first, and others join, shorten or falsify them. Each
 * table row pairs such a buffer with the expected answer, and one parameterized test passes the
 * buffer to link_news_says_up. No socket is involved, so the results don't depend on the machine's
 * network.
 */
#include "platform/audio/net/link_watch.h"

#include <gtest/gtest.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>

#include <cstring>
#include <vector>

namespace quillaudio {
namespace {

// One netlink message of the given type whose body starts with body, padded as the
// kernel pads it.
template <class Body>
void Append(std::vector<uint8_t>& out, uint16_t type, const Body& body) {
  nlmsghdr header{};
  // nlmsg_len counts header and body without the trailing padding, while the buffer below grows by
  // the padded size. An ifaddrmsg of 8 bytes gives a length of 24.
  header.nlmsg_len = NLMSG_LENGTH(sizeof(Body));
  header.nlmsg_type = type;
  const size_t at = out.size();
  out.resize(at + NLMSG_SPACE(sizeof(Body)));
  // Copied bytewise, because a byte vector holds no nlmsghdr object to write through. The offset
  // at lets a message follow earlier ones.
  std::memcpy(out.data() + at, &header, sizeof header);
  std::memcpy(out.data() + at + NLMSG_HDRLEN, &body, sizeof body);
}

std::vector<uint8_t> Link(uint16_t type, unsigned flags) {
  ifinfomsg link{};
  link.ifi_flags = flags;
  std::vector<uint8_t> out;
  Append(out, type, link);
  return out;
}

std::vector<uint8_t> Address(uint16_t type) {
  std::vector<uint8_t> out;
  Append(out, type, ifaddrmsg{});
  return out;
}

std::vector<uint8_t> Route(uint16_t type) {
  std::vector<uint8_t> out;
  Append(out, type, rtmsg{});
  return out;
}

struct News {
  const char* name;
  std::vector<uint8_t> messages;
  bool up;
};

void PrintTo(const News& news, std::ostream* os) {
  *os << news.name;
}

class LinkNews : public ::testing::TestWithParam<News> {};

TEST_P(LinkNews, SaysUpOnlyForWhatCameUp) {
  EXPECT_EQ(link_news_says_up(GetParam().messages), GetParam().up);
}

std::vector<uint8_t> Joined(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Shortens the buffer only: the header inside keeps its old length and so claims more than is
// left.
std::vector<uint8_t> Cut(std::vector<uint8_t> a, size_t size) {
  a.resize(size);
  return a;
}

// A length that claims more than was read: nothing past it is believed.
std::vector<uint8_t> Overlong() {
  std::vector<uint8_t> out = Address(RTM_NEWADDR);
  nlmsghdr header;
  std::memcpy(&header, out.data(), sizeof header);
  header.nlmsg_len = 4096;
  std::memcpy(out.data(), &header, sizeof header);
  return out;
}

// A down link ahead of a new route doesn't end the scan. The cut link message keeps 20 of its 32
// bytes and ends before ifi_flags, so its flags can't be read. The overlong one is an added
// address, which would say up if its length of 4096 were believed.
INSTANTIATE_TEST_SUITE_P(
    Messages, LinkNews,
    ::testing::Values(
        News{"LinkUpAndRunning", Link(RTM_NEWLINK, IFF_UP | IFF_RUNNING), true},
        News{"LinkUpWithoutCarrier", Link(RTM_NEWLINK, IFF_UP), false}, News{"LinkDown", Link(RTM_NEWLINK, 0), false},
        News{"LoopbackUp", Link(RTM_NEWLINK, IFF_UP | IFF_RUNNING | IFF_LOOPBACK), false},
        News{"LinkRemoved", Link(RTM_DELLINK, IFF_UP | IFF_RUNNING), false},
        News{"AddressAdded", Address(RTM_NEWADDR), true}, News{"AddressRemoved", Address(RTM_DELADDR), false},
        News{"RouteAdded", Route(RTM_NEWROUTE), true}, News{"RouteRemoved", Route(RTM_DELROUTE), false},
        News{"DownThenRouteAdded", Joined(Link(RTM_NEWLINK, 0), Route(RTM_NEWROUTE)), true},
        News{"LinkMessageCutShort", Cut(Link(RTM_NEWLINK, IFF_UP | IFF_RUNNING), NLMSG_HDRLEN + 4), false},
        News{"LengthPastTheEnd", Overlong(), false}, News{"Nothing", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillaudio
