#pragma once
// A network namespace joined to this one by a veth pair, as a station on another
// machine is reached over a link: this side 10.<n>.<m>.1, the namespace's 10.<n>.<m>.2.
// Taking this side's end down is the link (a cable, a Wi-Fi association) lost:
// its routes go, and nothing reaches the other side until it is up again. Needs root
// and a kernel and sandbox that allow namespaces (ip from iproute2); Ok() says whether
// everything was made.

#include <string>
#include <vector>

namespace test_support {

class NetNamespace {
 public:
  // name: at most 10 characters, unique among the tests that run at once.
  explicit NetNamespace(const std::string& name);
  ~NetNamespace();
  NetNamespace(const NetNamespace&) = delete;
  NetNamespace& operator=(const NetNamespace&) = delete;

  bool Ok() const { return ok_; }
  // Why it could not be made ("" when Ok()).
  const std::string& Error() const { return error_; }
  std::string InsideAddress() const { return prefix_ + ".2"; }
  std::string OutsideAddress() const { return prefix_ + ".1"; }
  // argv run inside the namespace.
  std::vector<std::string> Inside(std::vector<std::string> argv) const;
  // This side's end of the link down or up; true when ip did it.
  bool SetLinkUp(bool up);

 private:
  bool Ip(std::vector<std::string> args);

  std::string name_;
  std::string outside_;  // this side's end of the pair
  std::string inside_;   // the namespace's end
  std::string prefix_;   // the first three numbers of both addresses
  bool made_ = false;
  bool ok_ = false;
  std::string error_;
};

}  // namespace test_support
