#pragma once
// tests/support/directory_server.py as an object: started in a folder of its own,
// stopped with it; its addresses, its certificate authority and what it counted.

#include <QJsonObject>
#include <QList>
#include <QSslCertificate>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

#include "player/directory/directory_client.h"
#include "tests/support/subprocess.h"
#include "tests/support/temp_dir.h"

namespace directory_test {

class DirectoryServer {
 public:
  // many: plain stations named "Many Stations 00001", ... besides the usual ones.
  explicit DirectoryServer(int many = 0);

  // The directory's base address; a mode ("fail", "slow", ...) makes it misbehave.
  QString server(const QString& mode = QString()) const;
  // A server whose certificate no authority signed.
  QString stranger() const;
  QString icon(const QString& name) const;
  QList<QSslCertificate> authority() const;
  QString authorityFile() const;

  // What the server counted since the last reset: requests by mode, clicks by
  // station, icons by name, requests with another User-Agent, searches without limit.
  QJsonObject stats() const;
  void reset() const;

 private:
  test_support::TempDir dir_;
  std::unique_ptr<test_support::Subprocess> process_;
  int tls_ = 0, stranger_ = 0, control_ = 0;
};

// Options for a client of the given servers that trusts the server's authority, with
// a time-out ample for a loaded machine unless the test asks for a short one.
directory::ClientOptions TestOptions(const DirectoryServer& server, const QStringList& servers,
                                     const QString& programFolder,
                                     std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));

// Catches what a call hands back, and how often.
template <class T>
struct Answer {
  std::optional<directory::Result<T>> got;
  int calls = 0;
  directory::DirectoryClient::Done<T> done() {
    return [this](const directory::Result<T>& result) {
      got = result;
      ++calls;
    };
  }
};

// The uuid of the server's station number n.
QString StationUuid(int n);

}  // namespace directory_test
