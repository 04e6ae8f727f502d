/*
 * Carries out one HTTP transfer and reports its end through a single callback. The reply's signals
 * and the deadline timer all lead to finish(), which stops the timer, lets go of the reply and
 * only then calls out. Whichever ending comes first wins, because finish() empties done_.
 */
#include "player/directory/limited_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace directory {

QNetworkRequest MakeRequest(const QUrl& url, const RequestSettings& settings) {
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, settings.userAgent);
  request.setSslConfiguration(settings.tls);
  // Redirects are followed, but never from https down to http.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(5);
  return request;
}

LimitedFetch::LimitedFetch(QNetworkAccessManager& network, const QNetworkRequest& request, FetchLimits limits,
                           Done done, const std::optional<QByteArray>& form)
    : limits_(limits), done_(std::move(done)) {
  if (form) {
    QNetworkRequest post = request;
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    reply_ = network.post(post, *form);
  } else {
    reply_ = network.get(request);
  }
  connect(reply_, &QNetworkReply::metaDataChanged, this, &LimitedFetch::checkAnnouncedLength);
  connect(reply_, &QNetworkReply::readyRead, this, &LimitedFetch::readSome);
  connect(reply_, &QNetworkReply::finished, this, &LimitedFetch::transferEnded);
  deadline_.setSingleShot(true);
  // The timer is never restarted, so the deadline covers the whole transfer, redirects included,
  // and not just a silent stretch.
  connect(&deadline_, &QTimer::timeout, this, [this] { finish({FetchFailure::Timeout, {}, 0, {}}); });
  deadline_.start(limits_.deadline);
}

LimitedFetch::~LimitedFetch() {
  dropReply();
}

void LimitedFetch::dropReply() {
  if (!reply_) return;
  // Aborting emits finished at once: nothing of ours may hear it.
  reply_->disconnect(this);
  reply_->abort();
  // This can run inside one of the reply's own signals, so the reply is deleted from the event
  // loop and not here.
  reply_->deleteLater();
  reply_.clear();
}

// Refuses an oversized answer before its body arrives. The header may be absent, so readSome()
// still counts the bytes.
void LimitedFetch::checkAnnouncedLength() {
  const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
  if (length.isValid() && length.toLongLong() > limits_.maxBytes) finish({FetchFailure::TooLarge, {}, 0, {}});
}

void LimitedFetch::readSome() {
  // Asks for one byte more than the limit, which is enough to prove an overflow: with maxBytes 100
  // and 60 held, at most 41 are read, and a total of 101 fails.
  body_.append(reply_->read(limits_.maxBytes + 1 - body_.size()));
  if (body_.size() > limits_.maxBytes) finish({FetchFailure::TooLarge, {}, 0, {}});
}

void LimitedFetch::transferEnded() {
  const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Checked before error(), since Qt reports such statuses as errors too and the status and its
  // reason would be lost.
  if (status >= 400) {
    const QString reason = reply_->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    finish({FetchFailure::HttpStatus, {}, status, reason});
    return;
  }
  if (reply_->error() != QNetworkReply::NoError) {
    finish({FetchFailure::Network, {}, status, reply_->errorString()});
    return;
  }
  // Picks up what is still buffered; if that goes over the limit, finish() has already reported
  // it.
  readSome();
  if (!done_) return;
  finish({FetchFailure::None, std::move(body_), status, {}});
}

void LimitedFetch::finish(FetchOutcome outcome) {
  deadline_.stop();
  dropReply();
  if (!done_) return;
  // The callback may destroy this object: nothing of it is touched after the call.
  Done done = std::move(done_);
  done_ = nullptr;
  done(outcome);
}

void DiscardLater(std::unique_ptr<LimitedFetch> fetch, QObject* owner) {
  if (!fetch) return;
  // The unique_ptr has to give up ownership first, or the fetch would be deleted twice.
  LimitedFetch* released = fetch.release();
  released->setParent(owner);
  released->deleteLater();
}

}  // namespace directory
