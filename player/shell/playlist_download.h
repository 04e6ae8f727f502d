#pragma once
// Downloads a playlist link for import: one GET (HTTPS with the certificate checked,
// never redirected from https down to http), given up after a time-out and cut off
// past a size limit.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;

namespace directory {
class LimitedFetch;
}

// UI thread only; the answer comes there.
class PlaylistDownload : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kMaxBytes = 4 << 20;
  static constexpr int kTimeoutMs = 15000;

  explicit PlaylistDownload(QObject* parent = nullptr);
  ~PlaylistDownload() override;

  // done gets the bytes, or an empty array and what failed. A download still under
  // way is given up for the new one.
  void fetch(const QUrl& url, std::function<void(const QByteArray& bytes, const QString& error)> done);

 private:
  QNetworkAccessManager* network_;  // child of this object
  std::unique_ptr<directory::LimitedFetch> fetch_;
};
