#include "tests/support/icecast_server.h"

#include <fstream>
#include <grp.h>
#include <pwd.h>
#include <random>
#include <stdexcept>
#include <unistd.h>

#include "tests/support/local_http.h"
#include "tests/support/wait_until.h"

namespace fs = std::filesystem;

namespace test_support {
namespace {

constexpr const char* kShareDir = "/usr/share/icecast2";

// As root icecast2 refuses to run unless it drops to its own user; that user must
// be able to reach and write its folders.
bool ChangeOwnerNeeded() { return geteuid() == 0; }

void ChownTree(const fs::path& root, uid_t uid, gid_t gid) {
  if (chown(root.c_str(), uid, gid) != 0) throw std::runtime_error("cannot chown " + root.string());
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (lchown(entry.path().c_str(), uid, gid) != 0)
      throw std::runtime_error("cannot chown " + entry.path().string());
  }
}

std::string XmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

std::string RandomPassword() {
  static const char chars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device rd;
  std::uniform_int_distribution<size_t> pick(0, sizeof chars - 2);
  std::string out;
  for (int i = 0; i < 16; ++i) out += chars[pick(rd)];
  return out;
}

IcecastServer::IcecastServer(IcecastOptions options)
    : dir_("quillon-icecast-"),
      port_(FreeLocalPort()),
      sourcePassword_(RandomPassword()),
      adminPassword_(RandomPassword()) {
  fs::create_directories(dir_.Path() / "log");
  fs::copy(fs::path(kShareDir) / "web", dir_.Path() / "web", fs::copy_options::recursive);
  fs::copy(fs::path(kShareDir) / "admin", dir_.Path() / "admin", fs::copy_options::recursive);
  WriteConfig(options);
  if (ChangeOwnerNeeded()) {
    const passwd* user = getpwnam("icecast2");
    const group* grp = getgrnam("icecast");
    if (!user || !grp) throw std::runtime_error("icecast2 user or icecast group missing (is icecast2 installed?)");
    ChownTree(dir_.Path(), user->pw_uid, grp->gr_gid);
  }
  process_ = std::make_unique<Subprocess>(
      std::vector<std::string>{"icecast2", "-c", (dir_.Path() / "icecast.xml").string()},
      (dir_.Path() / "icecast.out").string());
  const bool up = WaitUntil(
      [&] {
        if (!process_->Running()) return true;
        HttpReply r = HttpGet(port_, "/status-json.xsl", {}, 65536, std::chrono::milliseconds(500));
        return r.StatusCode() == 200;
      },
      std::chrono::seconds(10), std::chrono::milliseconds(50));
  if (!up || !process_->Running())
    throw std::runtime_error("icecast2 did not start: " + process_->LogText() + ErrorLog());
}

IcecastServer::~IcecastServer() {
  if (process_) process_->Stop(3000);
}

void IcecastServer::WriteConfig(const IcecastOptions& options) const {
  const std::string base = dir_.Path().string();
  std::ofstream out(dir_.Path() / "icecast.xml");
  out << "<icecast>\n"
         "  <location>127.0.0.1</location>\n  <admin>tests@localhost</admin>\n"
         "  <hostname>127.0.0.1</hostname>\n"
         "  <limits>\n"
         "    <clients>200</clients>\n    <sources>50</sources>\n"
         "    <queue-size>1048576</queue-size>\n    <client-timeout>30</client-timeout>\n"
         "    <header-timeout>15</header-timeout>\n"
         "    <source-timeout>" << options.sourceTimeoutSeconds << "</source-timeout>\n"
         "    <burst-on-connect>" << (options.burstSize > 0 ? 1 : 0) << "</burst-on-connect>\n"
         "    <burst-size>" << options.burstSize << "</burst-size>\n"
         "  </limits>\n"
         "  <authentication>\n"
         "    <source-password>" << sourcePassword_ << "</source-password>\n"
         "    <relay-password>" << RandomPassword() << "</relay-password>\n"
         "    <admin-user>admin</admin-user>\n"
         "    <admin-password>" << adminPassword_ << "</admin-password>\n"
         "  </authentication>\n"
         "  <listen-socket><port>" << port_ << "</port><bind-address>127.0.0.1</bind-address></listen-socket>\n";
  if (!options.charset.empty())
    out << "  <mount type=\"default\"><charset>" << XmlEscape(options.charset) << "</charset></mount>\n";
  out << "  <fileserve>1</fileserve>\n"
         "  <paths>\n"
         "    <basedir>" << XmlEscape(base) << "</basedir>\n"
         "    <logdir>" << XmlEscape(base) << "/log</logdir>\n"
         "    <webroot>" << XmlEscape(base) << "/web</webroot>\n"
         "    <adminroot>" << XmlEscape(base) << "/admin</adminroot>\n"
         "  </paths>\n"
         "  <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog>"
         "<loglevel>3</loglevel></logging>\n"
         "  <security><chroot>0</chroot>";
  if (ChangeOwnerNeeded())
    out << "<changeowner><user>icecast2</user><group>icecast</group></changeowner>";
  out << "</security>\n</icecast>\n";
}

std::string IcecastServer::Url(const std::string& mount) const {
  return "http://127.0.0.1:" + std::to_string(port_) + mount;
}

bool IcecastServer::UpdateTitle(const std::string& mount, const std::string& utf8Title) const {
  HttpReply r = HttpGet(port_,
                        "/admin/metadata?mount=" + UrlEncode(mount) + "&mode=updinfo&song=" +
                            UrlEncode(utf8Title) + "&charset=UTF-8",
                        {"Authorization: Basic " + Base64("admin:" + adminPassword_)});
  return r.StatusCode() == 200 && r.body.find("<return>1</return>") != std::string::npos;
}

bool IcecastServer::MountLive(const std::string& mount) const {
  HttpReply r = HttpGet(port_, "/status-json.xsl", {}, 1 << 20, std::chrono::milliseconds(1000));
  // listenurl is "http://127.0.0.1:PORT/mount" for every live mount.
  return r.StatusCode() == 200 && r.body.find("\"listenurl\":\"" + Url(mount) + "\"") != std::string::npos;
}

bool IcecastServer::WaitForMount(const std::string& mount, std::chrono::milliseconds limit) const {
  return WaitUntil([&] { return MountLive(mount); }, limit, std::chrono::milliseconds(50));
}

std::string IcecastServer::ErrorLog() const {
  std::ifstream in(dir_.Path() / "log" / "error.log");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_support

