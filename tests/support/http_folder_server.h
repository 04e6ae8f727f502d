#pragma once
// python3's http.server serving one folder on 127.0.0.1 (HLS playlists and segments,
// playlist files).

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/subprocess.h"

namespace test_support {

class HttpFolderServer {
 public:
  // Starts serving folder and waits until it answers (up to 10 s); throws otherwise.
  explicit HttpFolderServer(std::filesystem::path folder);
  ~HttpFolderServer();
  HttpFolderServer(const HttpFolderServer&) = delete;
  HttpFolderServer& operator=(const HttpFolderServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:PORT/path"; path starts with '/'.
  std::string Url(const std::string& path) const;
  const std::filesystem::path& Folder() const { return folder_; }
  std::string Log() const { return process_->LogText(); }

 private:
  std::filesystem::path folder_;
  int port_ = 0;
  std::unique_ptr<Subprocess> process_;
};

}  // namespace test_support
