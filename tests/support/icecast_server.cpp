/*
 * Runs a private icecast2 and talks to it over its own HTTP pages. The constructor picks a port
 * and passwords, has a script lay out the folder and config, starts the server and polls its
 * status page until it replies. UpdateTitle then uses the admin password made here, while
 * MountLive and WaitForMount read the same status page.
 */
#include "tests/support/icecast_server.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "tests/support/local_http.h"
#include "tests/support/wait_until.h"

namespace test_support {

std::string RandomPassword() {
  static const char chars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device rd;
  // Both bounds are inclusive and sizeof counts the closing NUL: 57 characters make sizeof 58, so
  // the last index is 56. The set leaves out l, I, O, 0 and 1, which are easily confused.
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
  // The project's stations share one layout of the server's folder and config.
  const auto [status, output] =
      RunForOutput({std::string(QUILLON_SOURCE_DIR) + "/scripts/lib/icecast-folder", dir_.Path().string(), "--port",
                    std::to_string(port_), "--source-password", sourcePassword_, "--admin-password", adminPassword_,
                    "--charset", options.charset, "--burst-size", std::to_string(options.burstSize), "--source-timeout",
                    std::to_string(options.sourceTimeoutSeconds)});
  if (status != 0) throw std::runtime_error("cannot lay out icecast2's folder: " + output);
  process_ =
      std::make_unique<Subprocess>(std::vector<std::string>{"icecast2", "-c", (dir_.Path() / "icecast.xml").string()},
                                   (dir_.Path() / "icecast.out").string());
  const bool up = WaitUntil(
      [&] {
        // A dead server ends the wait early; the check after it tells this from a server that
        // replied.
        if (!process_->Running()) return true;
        // The short timeout lets one stalled request cost half a second, not the whole wait.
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

std::string IcecastServer::Url(const std::string& mount) const {
  return "http://127.0.0.1:" + std::to_string(port_) + mount;
}

// Mount and title are percent-encoded because they sit in a query: a raw "&" in a title would end
// the song parameter. Status 200 is not enough; the reply's body must also hold the confirming
// return value.
bool IcecastServer::UpdateTitle(const std::string& mount, const std::string& utf8Title) const {
  HttpReply r = HttpGet(
      port_,
      "/admin/metadata?mount=" + UrlEncode(mount) + "&mode=updinfo&song=" + UrlEncode(utf8Title) + "&charset=UTF-8",
      {"Authorization: Basic " + Base64("admin:" + adminPassword_)});
  return r.StatusCode() == 200 && r.body.find("<return>1</return>") != std::string::npos;
}

// The closing quote is part of the text looked for, so "/live" does not match a mount named
// "/live2". A server that cannot be reached gives status 0 and so false.
bool IcecastServer::MountLive(const std::string& mount) const {
  HttpReply r = HttpGet(port_, "/status-json.xsl", {}, 1 << 20, std::chrono::milliseconds(1000));
  // listenurl is "http://127.0.0.1:PORT/mount" for every live mount.
  return r.StatusCode() == 200 && r.body.find("\"listenurl\":\"" + Url(mount) + "\"") != std::string::npos;
}

bool IcecastServer::WaitForMount(const std::string& mount, std::chrono::milliseconds limit) const {
  return WaitUntil([&] { return MountLive(mount); }, limit, std::chrono::milliseconds(50));
}

// Gives an empty string when the log cannot be opened, so it can be added to a failure message at
// any time.
std::string IcecastServer::ErrorLog() const {
  std::ifstream in(dir_.Path() / "log" / "error.log");
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace test_support
