/*
 * Finds the servers to ask and hands them to whoever waits. get() queues each caller; a fresh list
 * answers from a zero timer, otherwise one resolution runs: addressesFound() starts a lookup for
 * each address, nameFound() collects the names, and resolved() releases the queue through
 * answerWaiting(). known_ holds the current list, and callers that arrive during a resolution
 * share its result.
 */
#include "player/directory/server_list.h"

#include <QCoreApplication>
#include <QFile>
#include <QHostInfo>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace directory {
namespace {

const QString kResolvedKey = QStringLiteral("resolved=");

// Takes a copy and reorders it, so that clients with the same list do not all start with the same
// server.
QStringList Shuffled(QStringList servers) {
  std::shuffle(servers.begin(), servers.end(), *QRandomGenerator::global());
  return servers;
}

}  // namespace

QStringList UsableServers(const QStringList& addresses) {
  QStringList servers;
  for (const QString& address : addresses) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty() || url.hasQuery() || url.hasFragment())
      continue;
    // End slashes are cut before the comparison, so one server written with and without them is
    // kept once, at its first place.
    QString base = url.toString(QUrl::FullyEncoded);
    while (base.endsWith(u'/')) base.chop(1);
    if (!servers.contains(base)) servers.append(base);
  }
  return servers;
}

std::optional<CachedServers> ReadServerCache(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Reads at most 64 KiB, whatever the file's size. The first line must hold the time; the rest
  // are servers, one a line.
  const QStringList lines = QString::fromUtf8(file.read(64 * 1024)).split(u'\n', Qt::SkipEmptyParts);
  if (lines.isEmpty() || !lines.first().startsWith(kResolvedKey)) return std::nullopt;
  CachedServers cached;
  cached.resolvedAt = QDateTime::fromString(lines.first().mid(kResolvedKey.size()).trimmed(), Qt::ISODate);
  // The lines pass the same filter as any other address, so an edited file cannot bring in one
  // that is not https. If none is left, the file counts as absent.
  cached.servers = UsableServers(lines.mid(1));
  if (!cached.resolvedAt.isValid() || cached.servers.isEmpty()) return std::nullopt;
  return cached;
}

bool WriteServerCache(const QString& path, const CachedServers& cached) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  // Written in UTC, so the stored time carries its zone and the age comes out right after a change
  // of time zone.
  QByteArray text = (kResolvedKey + cached.resolvedAt.toUTC().toString(Qt::ISODate) + u'\n').toUtf8();
  for (const QString& server : cached.servers) text += server.toUtf8() + '\n';
  file.write(text);
  // QSaveFile replaces the old file only here, and commit() also fails if the write did, leaving
  // the old list in place.
  return file.commit();
}

ServerList::ServerList(ServerListOptions options, QObject* parent) : QObject(parent), options_(std::move(options)) {
  if (!options_.named.isEmpty()) {
    // Set even when no named address is usable: the list then counts as known but empty, and
    // answerWaiting() gives the reason instead of a lookup being started.
    known_ = CachedServers{QDateTime::currentDateTimeUtc(), UsableServers(options_.named)};
  } else if (!options_.cacheFile.isEmpty()) {
    known_ = ReadServerCache(options_.cacheFile);
    if (known_) known_->servers = Shuffled(known_->servers);
  }
}

bool ServerList::haveFresh() const {
  if (!known_) return false;
  // Named servers do not age, so they never lead to a lookup.
  if (!options_.named.isEmpty()) return true;
  return known_->resolvedAt.secsTo(QDateTime::currentDateTimeUtc()) < options_.maxAgeSeconds;
}

void ServerList::get(Ready ready) {
  waiting_.push_back(std::move(ready));
  if (haveFresh()) {
    // The timer keeps the callback out of get() itself. It answers the whole queue, so a second
    // timer may find nothing left to do.
    QTimer::singleShot(0, this, [this] { answerWaiting(QString()); });
    return;
  }
  resolve();
}

void ServerList::resolve() {
  // The caller is already in waiting_, so the running resolution will answer it too.
  if (resolving_) return;
  resolving_ = true;
  found_.clear();
  QHostInfo::lookupHost(options_.lookupName, this, &ServerList::addressesFound);
}

void ServerList::addressesFound(const QHostInfo& info) {
  if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
    resolved(QCoreApplication::translate("directory::ServerList", "the name %1 does not resolve (%2)")
                 .arg(options_.lookupName, info.errorString()));
    return;
  }
  // Set to the full count before the first lookup starts, because nameFound() counts it down to
  // tell which answer is the last.
  namesPending_ = static_cast<int>(info.addresses().size());
  for (const QHostAddress& address : info.addresses())
    QHostInfo::lookupHost(address.toString(), this, &ServerList::nameFound);
}

void ServerList::nameFound(const QHostInfo& info) {
  // An address without a name of its own is left out: its certificate could not match.
  const QString name = info.hostName();
  // A lookup without a name can give the address back as the host name; a text that parses as an
  // address is therefore refused.
  if (info.error() == QHostInfo::NoError && !name.isEmpty() && QHostAddress(name).isNull())
    found_.append(QStringLiteral("https://") + name.toLower());
  // Failed lookups count down too, otherwise the callers would wait forever. With three addresses
  // the third answer, good or bad, goes on from here.
  if (--namesPending_ > 0) return;
  found_ = UsableServers(found_);
  if (found_.isEmpty()) {
    resolved(QCoreApplication::translate("directory::ServerList", "no address of %1 has a server name")
                 .arg(options_.lookupName));
    return;
  }
  known_ = CachedServers{QDateTime::currentDateTimeUtc(), Shuffled(found_)};
  if (!options_.cacheFile.isEmpty()) WriteServerCache(options_.cacheFile, *known_);
  resolved(QString());
}

void ServerList::resolved(const QString& error) {
  resolving_ = false;
  // A stale list is better than none when the name cannot be resolved now.
  answerWaiting(known_ ? QString() : error);
}

void ServerList::answerWaiting(const QString& error) {
  std::vector<Ready> waiting;
  // The queue is emptied before the calls, so a callback may call get() again without disturbing
  // the loop.
  waiting.swap(waiting_);
  const QStringList servers = error.isEmpty() && known_ ? known_->servers : QStringList();
  QString why = error;
  if (servers.isEmpty() && why.isEmpty())
    why = QCoreApplication::translate("directory::ServerList",
                                      "none of the servers named in the settings is an https address");
  for (Ready& ready : waiting) ready(servers, why);
}

}  // namespace directory
