#pragma once
// The community station directory (radio-browser.info), asked over HTTPS.
//
// Every call returns at once and calls back later on the UI thread (the thread that
// made the client), exactly once, unless the call is cancelled or the client is
// destroyed first. A call goes to the servers in turn: on an error, a time-out, an
// answer over the size limit or one that does not read, the next is asked. Servers
// that answered are asked first next time. Nothing is contacted before the first call.
//
// The environment can replace what the caller chose (for tests of the whole program):
//   QUILLON_DIRECTORY_SERVERS  comma-separated base addresses, e.g.
//                              "https://127.0.0.1:8443,https://127.0.0.1:8444"
//   QUILLON_DIRECTORY_CA_FILE  a PEM file whose certificates are trusted besides the
//                              system's

#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QUrlQuery>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "player/directory/directory_station.h"
#include "player/directory/limited_fetch.h"
#include "player/directory/search_query.h"
#include "player/directory/server_list.h"
#include "player/directory/station_icons.h"
#include "player/directory/station_records.h"

namespace directory {

// A value, or an error a user can read ("The station directory cannot be reached:
// ..."). error is empty exactly when the call succeeded.
template <class T>
struct Result {
  T value{};
  QString error;
  bool ok() const { return error.isEmpty(); }
};

struct SearchPage {
  QList<DirectoryStation> stations;
  // Where this page starts in the whole result.
  int offset = 0;
  // Records the directory sent, those dropped for a wrong field included: the next
  // page starts at offset + received.
  int received = 0;
  int dropped = 0;
  // True when the page came full, so that another may follow.
  bool mayHaveMore = false;
};

struct ClientOptions {
  // The servers the settings name; empty: the directory's own list.
  QStringList servers;
  // The program folder: the server list is kept in it, and the icons in its
  // subfolder "station_icons". Empty: the list stays in memory and no icon is kept.
  QString programFolder;
  QList<QSslCertificate> extraCaCertificates;
  // How long one server may take for one answer, from asking to its last byte.
  std::chrono::milliseconds timeout{10000};
  qint64 maxAnswerBytes = 8 * 1024 * 1024;
  qint64 maxIconBytes = 512 * 1024;
  int iconSide = 64;
  QString lookupName = QString::fromLatin1(kDirectoryHostName);
};

class DirectoryClient : public QObject {
  Q_OBJECT
 public:
  using RequestId = quint64;
  template <class T>
  using Done = std::function<void(const Result<T>&)>;

  explicit DirectoryClient(ClientOptions options, QObject* parent = nullptr);
  ~DirectoryClient() override;

  // "Quillon/<version>", sent with every request.
  static QByteArray userAgent();

  RequestId search(const SearchQuery& query, Done<SearchPage> done);
  // The filter lists, most stations first; only values with working stations.
  RequestId tags(Done<QList<FilterValue>> done);
  RequestId countries(Done<QList<FilterValue>> done);
  RequestId languages(Done<QList<FilterValue>> done);
  // The stations' records as they are now; ids the directory no longer knows are
  // simply missing from the answer.
  RequestId refresh(const QStringList& uuids, Done<QList<DirectoryStation>> done);
  // Counts a start of the station (once per start by the user, not on a reconnect);
  // the value is the stream address the directory hands out with it.
  RequestId countClick(const QString& uuid, Done<QString> done);
  // The call calls back no more.
  void cancel(RequestId id);

  StationIcons& icons() { return *icons_; }

 private:
  struct Call;
  RequestId start(std::unique_ptr<Call> call);
  RequestId failLater(std::function<void(const QString&)> end, const QString& error);
  RequestId filterList(const QString& path, const QString& codeField, Done<QList<FilterValue>> done);
  void serversReady(RequestId id, const QStringList& servers, const QString& error);
  void tryNext(RequestId id);
  void attemptEnded(RequestId id, const QString& server, const FetchOutcome& outcome);
  void end(RequestId id, const QString& error);

  ClientOptions options_;
  RequestSettings requests_;
  QNetworkAccessManager network_;
  ServerList servers_;
  std::unique_ptr<StationIcons> icons_;
  // UI thread only, as is all of this object.
  std::map<RequestId, std::unique_ptr<Call>> calls_;
  RequestId lastId_ = 0;
  // The server that answered last, asked first.
  QString lastGood_;
};

}  // namespace directory
