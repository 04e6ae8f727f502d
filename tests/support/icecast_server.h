#pragma once
// A private icecast2 server on 127.0.0.1 for one test run: its own port, config,
// log and web folders in a temporary folder, passwords made up per run.

#include <chrono>
#include <memory>
#include <string>

#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace test_support {

struct IcecastOptions {
  // Character set of titles sent through the admin interface for every mount; empty
  // leaves icecast's default (it then converts titles to Latin-1).
  std::string charset = "UTF-8";
  // Bytes a new listener gets at once (icecast's burst-on-connect); 0 for none.
  int burstSize = 65536;
  // Seconds icecast waits for a silent source before dropping it.
  int sourceTimeoutSeconds = 10;
};

class IcecastServer {
 public:
  // Starts icecast2 and waits until it answers; throws std::runtime_error (with the
  // server's log) when it does not within 10 s.
  explicit IcecastServer(IcecastOptions options = {});
  ~IcecastServer();
  IcecastServer(const IcecastServer&) = delete;
  IcecastServer& operator=(const IcecastServer&) = delete;

  int Port() const { return port_; }
  // "http://127.0.0.1:PORT/mount"; mount starts with '/'.
  std::string Url(const std::string& mount) const;
  const std::string& SourcePassword() const { return sourcePassword_; }
  const std::string& AdminPassword() const { return adminPassword_; }

  // Sets the stream title of an MP3/AAC mount through /admin/metadata; true when
  // icecast confirms it.
  bool UpdateTitle(const std::string& mount, const std::string& utf8Title) const;
  // True while a source feeds the mount (according to /status-json.xsl).
  bool MountLive(const std::string& mount) const;
  bool WaitForMount(const std::string& mount, std::chrono::milliseconds limit) const;
  // Icecast's error log so far (for failure messages).
  std::string ErrorLog() const;
  // A folder for other files of the test that lives as long as the server.
  const std::filesystem::path& WorkDir() const { return dir_.Path(); }

 private:
  TempDir dir_;
  int port_ = 0;
  std::string sourcePassword_;
  std::string adminPassword_;
  std::unique_ptr<Subprocess> process_;
};

// A random password of letters and digits.
std::string RandomPassword();

}  // namespace test_support
