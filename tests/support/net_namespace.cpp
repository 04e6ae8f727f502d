/*
 * Builds a network namespace joined to the host by a veth pair, by running the ip command. The
 * constructor does not throw; it leaves the outcome in ok_ and the first failure in error_. Inside
 * wraps a command to run in the namespace, and SetLinkUp cuts or restores the link from the host's
 * end.
 */
#include "tests/support/net_namespace.h"

#include <unistd.h>

#include <functional>

#include "tests/support/subprocess.h"

namespace test_support {

NetNamespace::NetNamespace(const std::string& name)
    : name_("qn-" + name), outside_("qo-" + name), inside_("qi-" + name) {
  // A subnet of its own for each name and process, so that tests side by side differ.
  const size_t h = std::hash<std::string>{}(name + std::to_string(getpid()));
  // A hash of 12345 gives 100 + 45 and 48, so "10.145.48".
  prefix_ = "10." + std::to_string(100 + h % 100) + "." + std::to_string((h >> 8) % 256);
  if (geteuid() != 0) {
    error_ = "network namespaces need root";
    return;
  }
  if (!Ip({"netns", "add", name_})) return;
  // Set before the link is made, so the destructor also clears up a half-built setup.
  made_ = true;
  // The inner end is moved before it gets its address, because moving an interface to another
  // namespace drops its addresses.
  ok_ = Ip({"link", "add", outside_, "type", "veth", "peer", "name", inside_}) &&
        Ip({"link", "set", inside_, "netns", name_}) &&
        Ip({"addr", "add", OutsideAddress() + "/30", "dev", outside_}) && Ip({"link", "set", outside_, "up"}) &&
        Ip({"-n", name_, "addr", "add", InsideAddress() + "/30", "dev", inside_}) &&
        Ip({"-n", name_, "link", "set", inside_, "up"}) && Ip({"-n", name_, "link", "set", "lo", "up"});
}

NetNamespace::~NetNamespace() {
  if (!made_) return;
  // Deleting the namespace deletes its end of the pair, and with it this one.
  RunForOutput({"ip", "link", "del", outside_}, 10000);
  RunForOutput({"ip", "netns", "del", name_}, 10000);
}

bool NetNamespace::Ip(std::vector<std::string> args) {
  args.insert(args.begin(), "ip");
  const auto [code, output] = RunForOutput(args, 10000);
  if (code == 0) return true;
  // Keeps the first failure, the one that explains those after it.
  if (error_.empty()) {
    error_ = "ip";
    for (size_t i = 1; i < args.size(); ++i) error_ += " " + args[i];
    error_ += ": " + output;
  }
  return false;
}

std::vector<std::string> NetNamespace::Inside(std::vector<std::string> argv) const {
  argv.insert(argv.begin(), {"ip", "netns", "exec", name_});
  return argv;
}

bool NetNamespace::SetLinkUp(bool up) {
  return Ip({"link", "set", outside_, up ? "up" : "down"});
}

}  // namespace test_support
