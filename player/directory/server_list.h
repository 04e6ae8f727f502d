#pragma once
// Which directory servers to ask. Named servers (the setting, or the environment) are
// taken as they are, in their order. Otherwise the directory's round-robin name is
// resolved: every address it has, then the name of each address (the servers'
// certificates carry names, not addresses), shuffled, and kept in a file for a day.
// A stale file still serves when the name cannot be resolved.
// Lives on the UI thread; resolution runs on Qt's resolver threads and comes back
// to it.

#include <QDateTime>
#include <QHostInfo>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace directory {

inline constexpr const char* kDirectoryHostName = "all.api.radio-browser.info";

struct ServerListOptions {
  // Base addresses, e.g. "https://de1.api.radio-browser.info"; when given, no name
  // is resolved and no file is read or written.
  QStringList named;
  // Where the resolved list is kept; empty keeps it in memory only.
  QString cacheFile;
  QString lookupName = QString::fromLatin1(kDirectoryHostName);
  qint64 maxAgeSeconds = 24 * 60 * 60;
};

// What a list file holds: when it was resolved, and the servers.
struct CachedServers {
  QDateTime resolvedAt;
  QStringList servers;
};

std::optional<CachedServers> ReadServerCache(const QString& path);
bool WriteServerCache(const QString& path, const CachedServers& cached);
// Only https base addresses without a path's end slash, query or fragment pass;
// the others are left out.
QStringList UsableServers(const QStringList& addresses);

class ServerList : public QObject {
  Q_OBJECT
 public:
  // Called with the servers in the order to try them, or with none and the reason.
  using Ready = std::function<void(const QStringList& servers, const QString& error)>;

  explicit ServerList(ServerListOptions options, QObject* parent = nullptr);

  // Calls back later, on the UI thread, never from inside this call.
  void get(Ready ready);

 private:
  bool haveFresh() const;
  void resolve();
  void addressesFound(const QHostInfo& info);
  void nameFound(const QHostInfo& info);
  void resolved(const QString& error);
  void answerWaiting(const QString& error);

  ServerListOptions options_;
  // UI thread only, as is all of this object.
  std::optional<CachedServers> known_;
  std::vector<Ready> waiting_;
  bool resolving_ = false;
  int namesPending_ = 0;
  QStringList found_;
};

}  // namespace directory
