#include "player/shell/playlist_download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

PlaylistDownload::PlaylistDownload(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {}

void PlaylistDownload::fetch(const QUrl& url, std::function<void(const QByteArray&, const QString&)> done) {
  QNetworkRequest request(url);
  request.setTransferTimeout(kTimeoutMs);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quillon/0.1"));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply* reply = network_->get(request);
  auto tooLarge = std::make_shared<bool>(false);
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64) {
    if (received <= kMaxBytes || *tooLarge) return;
    *tooLarge = true;
    reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [reply, tooLarge, done = std::move(done)] {
    reply->deleteLater();
    if (*tooLarge) {
      done({}, QStringLiteral("the answer is larger than %1 MB, too large for a playlist").arg(kMaxBytes >> 20));
      return;
    }
    if (reply->error() != QNetworkReply::NoError) {
      done({}, reply->errorString());
      return;
    }
    done(reply->readAll(), {});
  });
}
