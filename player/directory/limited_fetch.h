#pragma once
// One GET with a deadline and a size limit, the bytes read as they come so that an
// answer over the limit is cut off while it arrives. Runs on the thread that owns the
// QNetworkAccessManager (the UI thread); the callback comes on it too, once.

#include <QByteArray>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace directory {

// How every request of the directory client goes out.
struct RequestSettings {
  QByteArray userAgent;
  // The system's certificates, and any the caller added; peers are always verified.
  QSslConfiguration tls;
};

QNetworkRequest MakeRequest(const QUrl& url, const RequestSettings& settings);

struct FetchLimits {
  qint64 maxBytes = 0;
  std::chrono::milliseconds deadline{0};
};

enum class FetchFailure { None, Network, HttpStatus, Timeout, TooLarge };

struct FetchOutcome {
  FetchFailure failure = FetchFailure::None;
  QByteArray body;
  int httpStatus = 0;
  // The network layer's words when failure is Network, the status's reason phrase for
  // HttpStatus.
  QString detail;
};

class LimitedFetch : public QObject {
  Q_OBJECT
 public:
  using Done = std::function<void(const FetchOutcome&)>;
  // Starts at once: a GET, or a POST of a form when form is given. Destroying the
  // object stops the transfer without a callback.
  LimitedFetch(QNetworkAccessManager& network, const QNetworkRequest& request, FetchLimits limits, Done done,
               const std::optional<QByteArray>& form = std::nullopt);
  ~LimitedFetch() override;

 private:
  void readSome();
  void checkAnnouncedLength();
  void transferEnded();
  void finish(FetchOutcome outcome);
  void dropReply();

  FetchLimits limits_;
  Done done_;
  QPointer<QNetworkReply> reply_;
  QByteArray body_;
  QTimer deadline_;
};

// For a fetch whose callback is running: it goes once the event loop is back, or
// with owner, whichever comes first.
void DiscardLater(std::unique_ptr<LimitedFetch> fetch, QObject* owner);

}  // namespace directory
