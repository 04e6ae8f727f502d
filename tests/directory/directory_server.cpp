/*
 * Runs a Python directory server as a child process for tests and gives out its addresses, its
 * authority's certificates and its counters. The constructor starts the script, waits for a file
 * of port numbers in the temporary folder and keeps the ports for the methods after it. Two ports
 * become https addresses on the loopback interface, and the third takes the requests that read or
 * reset the counters. TestOptions turns a running server into client settings that accept its
 * authority.
 */
#include "tests/directory/directory_server.h"

#include <QFile>
#include <QJsonDocument>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "tests/support/local_http.h"
#include "tests/support/wait_until.h"

namespace directory_test {

using namespace std::chrono_literals;

DirectoryServer::DirectoryServer(int many) : dir_("quillon-directory-") {
  const std::string script = std::string(QUILLON_SOURCE_DIR) + "/tests/support/directory_server.py";
  // The folder is declared before the process in the class, so the process object is destroyed
  // first and the folder after it.
  process_ = std::make_unique<test_support::Subprocess>(
      std::vector<std::string>{"python3", script, dir_.Path().string(),
                               directory::DirectoryClient::userAgent().toStdString(), std::to_string(many)},
      dir_.File("server.log"));
  // The appearance of this file ends the wait. After 15 s without it, the exception carries the
  // process's log.
  const std::string portsFile = dir_.File("ports");
  if (!test_support::WaitUntil([&] { return std::filesystem::exists(portsFile); }, 15s))
    throw std::runtime_error("directory_server.py did not start: " + process_->LogText());
  QFile file(QString::fromStdString(portsFile));
  file.open(QIODevice::ReadOnly);
  const QJsonObject ports = QJsonDocument::fromJson(file.readAll()).object();
  tls_ = ports.value("tls").toInt();
  stranger_ = ports.value("stranger").toInt();
  control_ = ports.value("control").toInt();
}

QString DirectoryServer::server(const QString& mode) const {
  const QString base = QStringLiteral("https://127.0.0.1:%1").arg(tls_);
  return mode.isEmpty() ? base : base + u'/' + mode;
}

QString DirectoryServer::stranger() const {
  return QStringLiteral("https://127.0.0.1:%1").arg(stranger_);
}

QString DirectoryServer::icon(const QString& name) const {
  return server() + QStringLiteral("/icons/") + name;
}

QString DirectoryServer::authorityFile() const {
  return QString::fromStdString(dir_.File("ca.pem"));
}

QList<QSslCertificate> DirectoryServer::authority() const {
  return QSslCertificate::fromPath(authorityFile(), QSsl::Pem);
}

QJsonObject DirectoryServer::stats() const {
  const auto reply = test_support::HttpGet(control_, "/stats");
  // A body that is not a JSON object gives an empty one, in which each counter reads as 0.
  return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body)).object();
}

void DirectoryServer::reset() const {
  test_support::HttpGet(control_, "/reset");
}

directory::ClientOptions TestOptions(const DirectoryServer& server, const QStringList& servers,
                                     const QString& programFolder, std::chrono::milliseconds timeout) {
  directory::ClientOptions options;
  options.servers = servers;
  options.programFolder = programFolder;
  options.extraCaCertificates = server.authority();
  options.timeout = timeout;
  options.maxAnswerBytes = 1024 * 1024;
  // Should anything try the name, it must not leave the machine.
  options.lookupName = QStringLiteral("quillon-test.invalid");
  return options;
}

QString StationUuid(int n) {
  // The number goes in twice in hexadecimal, padded with zeros: 26 gives
  // 0000001a-0000-4000-8000-00000000001a.
  return QStringLiteral("%1-0000-4000-8000-%2").arg(n, 8, 16, QChar(u'0')).arg(n, 12, 16, QChar(u'0'));
}

}  // namespace directory_test
