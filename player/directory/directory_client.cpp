/*
 * Asks the station directory's servers for stations and filter values, and reports started
 * stations to them. Each request is a Call kept in calls_ under its own id. start() asks for the
 * server list, serversReady puts the server that last answered well in front, tryNext fetches from
 * one server, and attemptEnded accepts the answer or notes why not and moves on to the next. end()
 * takes the Call out of the table and runs its callback; cancel() drops it without one.
 */
#include "player/directory/directory_client.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace directory {
namespace {

QString UnreachableText(const QString& why) {
  return QCoreApplication::translate(
             "directory::DirectoryClient",
             "The station directory cannot be reached: %1. Check the internet connection, or try again later.")
      .arg(why);
}
constexpr int kUuidsPerCall = 1000;
// Sent as the limit of a filter list request.
constexpr int kFilterValues = 1000;

// The environment's servers replace those in the options, while its certificates are added to
// them. An unset or empty variable changes nothing.
ClientOptions WithEnvironment(ClientOptions options) {
  const QString servers = qEnvironmentVariable("QUILLON_DIRECTORY_SERVERS");
  if (!servers.trimmed().isEmpty()) options.servers = servers.split(u',', Qt::SkipEmptyParts);
  const QString caFile = qEnvironmentVariable("QUILLON_DIRECTORY_CA_FILE");
  if (!caFile.isEmpty()) options.extraCaCertificates += QSslCertificate::fromPath(caFile, QSsl::Pem);
  return options;
}

RequestSettings RequestSettingsOf(const ClientOptions& options) {
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
  // Added to the system's own authorities, not put in their place, so servers with ordinary
  // certificates still verify.
  if (!options.extraCaCertificates.isEmpty()) tls.addCaCertificates(options.extraCaCertificates);
  return {DirectoryClient::userAgent(), tls};
}

// Three significant digits in the user's locale: 1572864 bytes give 1.5 MB, 524288 give 512 KB.
QString SizeText(qint64 bytes) {
  const QLocale locale;
  if (bytes >= 1024 * 1024) {
    return QCoreApplication::translate("directory::DirectoryClient", "%1 MB")
        .arg(locale.toString(bytes / (1024.0 * 1024.0), 'g', 3));
  }
  return QCoreApplication::translate("directory::DirectoryClient", "%1 KB")
      .arg(locale.toString(bytes / 1024.0, 'g', 3));
}

QString ServerName(const QString& server) {
  const QUrl url(server);
  // QUrl::port() is -1 when the address names no port, and the host alone is shown then.
  return url.port() < 0 ? url.host() : QStringLiteral("%1:%2").arg(url.host()).arg(url.port());
}

// Rotates rather than moves one entry, so the others keep their cyclic order: with B first, A, B,
// C becomes B, C, A. A server that is not in the list (-1) or already leads it (0) leaves the
// order as it is.
QStringList StartingWith(QStringList servers, const QString& first) {
  const auto at = servers.indexOf(first);
  if (at > 0) std::rotate(servers.begin(), servers.begin() + at, servers.end());
  return servers;
}

// A call's accept step that keeps what read finds in *kept, or says why it found
// nothing.
template <class T, class Read>
std::function<QString(const QByteArray&)> Keeping(std::shared_ptr<T> kept, Read read) {
  // Both steps of a call hold kept, so the value lives until the end step has handed it on. An
  // empty result means success to attemptEnded; read therefore has to fill why whenever it returns
  // nothing. On failure *kept stays as it was.
  return [kept, read](const QByteArray& body) {
    QString why;
    auto value = read(body, &why);
    if (!value) return why;
    *kept = std::move(*value);
    return QString();
  };
}

}  // namespace

// One request from its start to its callback, across as many servers as it takes. failLater fills
// in only end, as such a call never reaches a server.
struct DirectoryClient::Call {
  QString path;
  QUrlQuery query;
  std::optional<QByteArray> form;
  // Reads an answer and keeps what it found; says why when the answer is unusable,
  // so that the next server is asked.
  std::function<QString(const QByteArray&)> accept;
  // Hands the kept value, or the error, to the caller.
  std::function<void(const QString& error)> end;
  // This call's own copy, in the order they are asked; a change of lastGood_ by another call does
  // not reorder it.
  QStringList servers;
  // Servers asked so far, and so also the index of the next one.
  int tried = 0;
  // One entry per failed server, joined into the final error.
  QStringList reasons;
  std::unique_ptr<LimitedFetch> fetch;
};

// requests_ and servers_ are built from options_, after the environment has been applied, so
// options_ has to be declared before them in the class.
DirectoryClient::DirectoryClient(ClientOptions options, QObject* parent)
    : QObject(parent),
      options_(WithEnvironment(std::move(options))),
      requests_(RequestSettingsOf(options_)),
      servers_(ServerListOptions{options_.servers,
                                 options_.programFolder.isEmpty()
                                     ? QString()
                                     : QDir(options_.programFolder).filePath(QStringLiteral("directory_servers.txt")),
                                 options_.lookupName}) {
  // Finished replies stay valid until whoever holds them deletes them.
  network_.setAutoDeleteReplies(false);
  IconOptions icons;
  if (!options_.programFolder.isEmpty())
    icons.folder = QDir(options_.programFolder).filePath(QString::fromLatin1(kIconFolderName));
  icons.maxBytes = options_.maxIconBytes;
  icons.side = options_.iconSide;
  icons.deadline = options_.timeout;
  icons_ = std::make_unique<StationIcons>(icons, network_, requests_);
}

DirectoryClient::~DirectoryClient() {
  // The fetches go before the network they run on.
  calls_.clear();
  // The icons were given the same network_ as the fetches, so they too have to go while it still
  // exists.
  icons_.reset();
}

QByteArray DirectoryClient::userAgent() {
  // The literals are joined by the compiler, so QUILLON_VERSION has to be a quoted string.
  return QByteArrayLiteral("Quillon/" QUILLON_VERSION);
}

DirectoryClient::RequestId DirectoryClient::start(std::unique_ptr<Call> call) {
  const RequestId id = ++lastId_;
  // The call is in the table before the servers are asked for, because serversReady ignores an id
  // that it cannot find there.
  calls_.emplace(id, std::move(call));
  servers_.get([this, id](const QStringList& servers, const QString& error) { serversReady(id, servers, error); });
  return id;
}

// Ends a request that needs no server, with an error or with an empty one for success. The zero
// timer runs the callback from the event loop, so the caller has the id before its callback comes,
// and can still cancel.
DirectoryClient::RequestId DirectoryClient::failLater(std::function<void(const QString&)> end, const QString& error) {
  auto call = std::make_unique<Call>();
  call->end = std::move(end);
  const RequestId id = ++lastId_;
  calls_.emplace(id, std::move(call));
  QTimer::singleShot(0, this, [this, id, error] { this->end(id, error); });
  return id;
}

void DirectoryClient::serversReady(RequestId id, const QStringList& servers, const QString& error) {
  const auto found = calls_.find(id);
  // The call may have been cancelled while the server list was being fetched.
  if (found == calls_.end()) return;
  if (servers.isEmpty()) {
    end(id, UnreachableText(error));
    return;
  }
  found->second->servers = StartingWith(servers, lastGood_);
  tryNext(id);
}

void DirectoryClient::tryNext(RequestId id) {
  Call& call = *calls_.at(id);
  // With three servers this is reached when tried is 3, after each has failed. end() destroys the
  // Call, so the reference must not be used after it.
  if (call.tried == call.servers.size()) {
    end(id, UnreachableText(call.reasons.join(QStringLiteral("; "))));
    return;
  }
  // Counted before the fetch starts, so the next tryNext goes on to the following server whatever
  // becomes of this one.
  const QString server = call.servers.at(call.tried++);
  QUrl url(server + call.path);
  url.setQuery(call.query);
  call.fetch = std::make_unique<LimitedFetch>(
      network_, MakeRequest(url, requests_), FetchLimits{options_.maxAnswerBytes, options_.timeout},
      [this, id, server](const FetchOutcome& outcome) { attemptEnded(id, server, outcome); }, call.form);
}

// Only an answer that was fetched whole and that accept can read ends the call well; anything else
// adds a reason and tries the next server.
void DirectoryClient::attemptEnded(RequestId id, const QString& server, const FetchOutcome& outcome) {
  Call& call = *calls_.at(id);
  // This runs inside the fetch's own callback. Destroying the fetch here would destroy the
  // function being run, so it is handed over to be discarded later, which also frees the slot for
  // the next server's fetch.
  DiscardLater(std::move(call.fetch), this);
  const QString name = ServerName(server);
  QString reason;
  switch (outcome.failure) {
    case FetchFailure::None: {
      const QString why = call.accept(outcome.body);
      if (why.isEmpty()) {
        // Later requests begin with this server. A failure does not clear it; it is replaced when
        // another one answers well.
        lastGood_ = server;
        end(id, QString());
        return;
      }
      reason = QCoreApplication::translate("directory::DirectoryClient", "%1 sent an answer that cannot be read (%2)")
                   .arg(name, why);
      break;
    }
    case FetchFailure::Timeout:
      reason = QCoreApplication::translate("directory::DirectoryClient", "%1 did not answer within %2 s")
                   .arg(name, QLocale().toString(options_.timeout.count() / 1000.0));
      break;
    case FetchFailure::TooLarge:
      reason = QCoreApplication::translate("directory::DirectoryClient", "%1 sent an answer larger than %2")
                   .arg(name, SizeText(options_.maxAnswerBytes));
      break;
    case FetchFailure::HttpStatus:
      // The detail may be empty, and trimmed() then removes the space left before it: "HTTP 503"
      // without a trailing blank.
      reason = QCoreApplication::translate("directory::DirectoryClient", "%1 answered HTTP %2 %3")
                   .arg(name)
                   .arg(outcome.httpStatus)
                   .arg(outcome.detail)
                   .trimmed();
      break;
    case FetchFailure::Network:
      reason = QStringLiteral("%1: %2").arg(name, outcome.detail);
      break;
  }
  call.reasons.append(reason);
  tryNext(id);
}

void DirectoryClient::end(RequestId id, const QString& error) {
  const auto found = calls_.find(id);
  // A call that failLater queued may have been cancelled before its timer fired.
  if (found == calls_.end()) return;
  // Out of the table first: the callback may start or cancel calls.
  std::unique_ptr<Call> call = std::move(found->second);
  calls_.erase(found);
  DiscardLater(std::move(call->fetch), this);
  call->end(error);
}

// The callback is not run. An id that has already ended or was never given is simply not found.
void DirectoryClient::cancel(RequestId id) {
  calls_.erase(id);
}

DirectoryClient::RequestId DirectoryClient::search(const SearchQuery& query, Done<SearchPage> done) {
  auto records = std::make_shared<StationRecords>();
  auto call = std::make_unique<Call>();
  call->path = QStringLiteral("/json/stations/search");
  call->query = SearchParameters(query);
  call->accept = Keeping(records, ReadStations);
  // The same bounds are applied here for the page's own figures: an offset of -5 becomes 0, a
  // limit of 0 becomes 1.
  const int offset = std::max(0, query.offset);
  const int limit = std::clamp(query.limit, 1, kMaxSearchLimit);
  call->end = [records, offset, limit, done = std::move(done)](const QString& error) {
    // The last field says whether more may follow. It compares the number received, not the number
    // of stations in the page, so records that were dropped from a full answer do not make it look
    // like the last one.
    SearchPage page{std::move(records->stations), offset, records->received, records->dropped,
                    records->received >= limit};
    done({std::move(page), error});
  };
  return start(std::move(call));
}

DirectoryClient::RequestId DirectoryClient::filterList(const QString& path, const QString& codeField,
                                                       Done<QList<FilterValue>> done) {
  auto values = std::make_shared<QList<FilterValue>>();
  auto call = std::make_unique<Call>();
  call->path = path;
  // Sorted by station count with the largest first, so that the limit cuts off the values with the
  // fewest stations.
  call->query.addQueryItem(QStringLiteral("order"), QStringLiteral("stationcount"));
  call->query.addQueryItem(QStringLiteral("reverse"), QStringLiteral("true"));
  call->query.addQueryItem(QStringLiteral("hidebroken"), QStringLiteral("true"));
  call->query.addQueryItem(QStringLiteral("limit"), QString::number(kFilterValues));
  call->accept = Keeping(
      values, [codeField](const QByteArray& body, QString* why) { return ReadFilterValues(body, codeField, why); });
  call->end = [values, done = std::move(done)](const QString& error) { done({*values, error}); };
  return start(std::move(call));
}

// Tags have no code field, hence the empty name; countries and languages below name the field that
// holds theirs.
DirectoryClient::RequestId DirectoryClient::tags(Done<QList<FilterValue>> done) {
  return filterList(QStringLiteral("/json/tags"), QString(), std::move(done));
}

DirectoryClient::RequestId DirectoryClient::countries(Done<QList<FilterValue>> done) {
  return filterList(QStringLiteral("/json/countries"), QStringLiteral("iso_3166_1"), std::move(done));
}

DirectoryClient::RequestId DirectoryClient::languages(Done<QList<FilterValue>> done) {
  return filterList(QStringLiteral("/json/languages"), QStringLiteral("iso_639"), std::move(done));
}

DirectoryClient::RequestId DirectoryClient::refresh(const QStringList& uuids, Done<QList<DirectoryStation>> done) {
  // Keeps valid ids, each once and in the order given. The limit is checked on what is left, so
  // 1200 ids with 300 repeats among them still pass as 900.
  QStringList asked;
  for (const QString& uuid : uuids)
    if (IsStationUuid(uuid) && !asked.contains(uuid)) asked.append(uuid);
  auto records = std::make_shared<StationRecords>();
  auto end = [records, done = std::move(done)](const QString& error) { done({records->stations, error}); };
  // With nothing left to ask, the caller gets an empty list and no error, still through the event
  // loop.
  if (asked.isEmpty()) return failLater(std::move(end), QString());
  if (asked.size() > kUuidsPerCall)
    return failLater(std::move(end), QCoreApplication::translate("directory::DirectoryClient",
                                                                 "At most %1 stations can be refreshed at once.")
                                         .arg(QLocale().toString(kUuidsPerCall)));
  auto call = std::make_unique<Call>();
  call->path = QStringLiteral("/json/stations/byuuid");
  // Many ids would make an address longer than servers take: they go in the body.
  call->form = QByteArrayLiteral("uuids=") + asked.join(u',').toLatin1();
  call->accept = Keeping(records, ReadStations);
  call->end = std::move(end);
  return start(std::move(call));
}

DirectoryClient::RequestId DirectoryClient::countClick(const QString& uuid, Done<QString> done) {
  auto answer = std::make_shared<ClickAnswer>();
  auto end = [answer, done = std::move(done)](const QString& error) {
    // A transport error goes through as it is. Without one the directory did answer, and ok tells
    // whether it counted the start; a refusal becomes an error with the directory's own words
    // where it gave some.
    if (!error.isEmpty() || answer->ok) {
      done({answer->url, error});
      return;
    }
    const QString said = answer->message.isEmpty()
                             ? QCoreApplication::translate("directory::DirectoryClient", "no reason given")
                             : answer->message;
    done({QString(), QCoreApplication::translate("directory::DirectoryClient",
                                                 "The station directory did not count the start: %1.")
                         .arg(said)});
  };
  // The id becomes part of the request's path below, so only a well-formed one gets that far. The
  // message shows at most 40 characters of a bad one.
  if (!IsStationUuid(uuid))
    return failLater(std::move(end), QCoreApplication::translate("directory::DirectoryClient",
                                                                 "The station has no valid directory id (%1).")
                                         .arg(uuid.left(40)));
  auto call = std::make_unique<Call>();
  call->path = QStringLiteral("/json/url/") + uuid;
  call->accept = Keeping(answer, ReadClickAnswer);
  call->end = std::move(end);
  return start(std::move(call));
}

}  // namespace directory
