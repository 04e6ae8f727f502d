#pragma once
// Downloads a playlist link for import: one GET over Qt's network access (HTTPS with
// the certificate checked), given up after a time-out and refused past a size limit.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

// UI thread only; the answer comes there.
class PlaylistDownload : public QObject {
  Q_OBJECT

 public:
  static constexpr qint64 kMaxBytes = 4 << 20;
  static constexpr int kTimeoutMs = 15000;

  explicit PlaylistDownload(QObject* parent = nullptr);

  // done gets the bytes, or an empty array and what failed.
  void fetch(const QUrl& url, std::function<void(const QByteArray& bytes, const QString& error)> done);

 private:
  QNetworkAccessManager* network_;  // child of this object
};
