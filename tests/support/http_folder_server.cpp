/*
 * Runs python3's http.server as a child process on a free loopback port and holds the constructor
 * until that port accepts connections.
 */
#include "tests/support/http_folder_server.h"

#include <stdexcept>

#include "tests/support/local_http.h"
#include "tests/support/wait_until.h"

namespace test_support {

HttpFolderServer::HttpFolderServer(std::filesystem::path folder) : folder_(std::move(folder)) {
  port_ = FreeLocalPort();
  // The log lives beside the folder, not in it, so that it is never served.
  const std::string log = folder_.string() + ".http-server.log";
  process_ =
      std::make_unique<Subprocess>(std::vector<std::string>{"python3", "-m", "http.server", std::to_string(port_),
                                                            "--bind", "127.0.0.1", "--directory", folder_.string()},
                                   log);
  // A process that has died ends the wait too, so a failed start is reported at once instead of
  // after 10 s. That is why Running is asked again below: up alone does not tell the two cases
  // apart.
  const bool up = WaitUntil([&] { return !process_->Running() || PortAnswers(port_); }, std::chrono::seconds(10),
                            std::chrono::milliseconds(50));
  if (!up || !process_->Running())
    throw std::runtime_error("python3 http.server did not start: " + process_->LogText());
}

HttpFolderServer::~HttpFolderServer() {
  process_->Stop(2000);
}

std::string HttpFolderServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

}  // namespace test_support
