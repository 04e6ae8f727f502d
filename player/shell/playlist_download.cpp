/*
 * Fetches one playlist at a time and turns each way the fetch can end into a single call of done.
 * fetch() hands address, limits and a callback to a LimitedFetch held in fetch_; the callback
 * releases it, then passes on either the body or a message for the user.
 */
#include "player/shell/playlist_download.h"

#include <QNetworkAccessManager>
#include <QSslConfiguration>

#include <chrono>

#include "player/directory/directory_client.h"
#include "player/directory/limited_fetch.h"

PlaylistDownload::PlaylistDownload(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {}

// Defined here, where LimitedFetch is a complete type, as the unique_ptr needs. fetch_ is
// destroyed before the QObject base deletes network_, which the fetch refers to.
PlaylistDownload::~PlaylistDownload() = default;

void PlaylistDownload::fetch(const QUrl& url, std::function<void(const QByteArray&, const QString&)> done) {
  const directory::RequestSettings settings{directory::DirectoryClient::userAgent(),
                                            QSslConfiguration::defaultConfiguration()};
  const directory::FetchLimits limits{kMaxBytes, std::chrono::milliseconds(kTimeoutMs)};
  fetch_ = std::make_unique<directory::LimitedFetch>(
      *network_, directory::MakeRequest(url, settings), limits,
      [this, done = std::move(done)](const directory::FetchOutcome& outcome) {
        // The fetch goes once its answer is handed on.
        directory::DiscardLater(std::move(fetch_), this);
        // fetch_ is already empty here, so done may call fetch() again without its new download
        // being discarded with the old.
        switch (outcome.failure) {
          case directory::FetchFailure::None:
            done(outcome.body, {});
            return;
          case directory::FetchFailure::TooLarge:
            // 4 << 20 bytes shifted back by 20 shows as 4 MB.
            done({}, tr("the answer is larger than %1 MB, too large for a playlist").arg(kMaxBytes >> 20));
            return;
          case directory::FetchFailure::Timeout:
            done({}, tr("the server did not answer within %1 seconds").arg(kTimeoutMs / 1000));
            return;
          case directory::FetchFailure::HttpStatus:
            done({}, tr("the server answered %1 %2").arg(outcome.httpStatus).arg(outcome.detail));
            return;
          case directory::FetchFailure::Network:
            done({}, outcome.detail);
            return;
        }
      });
}
