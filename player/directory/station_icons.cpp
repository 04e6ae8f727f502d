/*
 * Fetches station icons, stores them as small PNG files and reads them back. fetch() answers from
 * disk when it can; otherwise it starts one transfer per station, whose end passes through
 * fetched(), save() and answer(). A failure leaves a marker file that holds off further tries for
 * a day. pending_ ties the transfer to its waiting callers.
 */
#include "player/directory/station_icons.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include "player/directory/station_records.h"

namespace directory {

// Present from the first request for a station until answer() removes it. Destroying it stops the
// transfer without a callback.
struct StationIcons::Pending {
  std::unique_ptr<LimitedFetch> fetch;
  std::vector<Ready> waiting;
};

QImage ReadIcon(const QByteArray& bytes, int maxSide, int side) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  // Goes by the bytes alone, as neither a file name nor the server's stated type is passed in.
  reader.setDecideFormatFromContent(true);
  const QSize size = reader.size();
  // The size comes from the header: a small file may claim a picture of gigabytes.
  if (!size.isValid() || size.width() > maxSide || size.height() > maxSide) return {};
  QImage image = reader.read();
  // Checked again on the decoded picture, which need not match what the header said.
  if (image.isNull() || image.width() > maxSide || image.height() > maxSide) return {};
  // Fits the picture into the square without distorting it: 200x100 with side 64 becomes 64x32.
  // Smaller pictures are enlarged.
  return image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_ARGB32);
}

StationIcons::StationIcons(IconOptions options, QNetworkAccessManager& network, const RequestSettings& requests,
                           QObject* parent)
    : QObject(parent), options_(std::move(options)), network_(network), requests_(requests) {}

// Defined here because deleting the unique_ptr entries needs the complete Pending type.
StationIcons::~StationIcons() = default;

QString IconFile(const QString& folder, const QString& uuid) {
  // The id becomes a file name, so one that fails the check gets no path at all.
  if (folder.isEmpty() || !IsStationUuid(uuid)) return {};
  return QDir(folder).filePath(uuid + QStringLiteral(".png"));
}

QString StationIcons::fileFor(const QString& uuid, const char* suffix) const {
  if (options_.folder.isEmpty() || !IsStationUuid(uuid)) return {};
  return QDir(options_.folder).filePath(uuid + QLatin1String(suffix));
}

QString StationIcons::cachedPath(const QString& uuid) const {
  const QString path = fileFor(uuid, ".png");
  return !path.isEmpty() && QFileInfo::exists(path) ? path : QString();
}

QImage StationIcons::image(const QString& uuid) const {
  const QString path = cachedPath(uuid);
  return path.isEmpty() ? QImage() : QImage(path, "PNG");
}

QIcon StationIcons::icon(const QString& uuid) const {
  const QImage picture = image(uuid);
  return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

bool StationIcons::knownMissing(const QString& uuid) const {
  const QFileInfo marker(fileFor(uuid, ".missing"));
  // Only the marker's age counts, not its content: at 23 hours it still blocks a fetch, at 25 the
  // icon is tried again.
  return marker.exists() && marker.lastModified().secsTo(QDateTime::currentDateTime()) < 24 * 60 * 60;
}

void StationIcons::fetch(const QString& uuid, const QString& favicon, Ready ready) {
  const QString saved = cachedPath(uuid);
  const QUrl address(favicon);
  const bool fetchable =
      !fileFor(uuid, ".png").isEmpty() && (address.scheme() == u"http" || address.scheme() == u"https");
  // Nothing to download: the callback still comes later, from the event loop, with the saved path
  // or an empty one.
  if (!saved.isEmpty() || !fetchable || knownMissing(uuid)) {
    QTimer::singleShot(0, this, [ready = std::move(ready), saved] { ready(saved); });
    return;
  }
  // A station already being fetched gets no second transfer. The caller joins the queue, and the
  // favicon address it passed is not used.
  auto& pending = pending_[uuid];
  if (!pending) {
    pending = std::make_unique<Pending>();
    pending->fetch = std::make_unique<LimitedFetch>(
        network_, MakeRequest(address, requests_), FetchLimits{options_.maxBytes, options_.deadline},
        [this, uuid](const FetchOutcome& outcome) { fetched(uuid, outcome); });
  }
  pending->waiting.push_back(std::move(ready));
}

void StationIcons::fetched(const QString& uuid, const FetchOutcome& outcome) {
  QString path;
  // Bytes that arrive but do not read as a picture leave path empty and count as a failure, just
  // like a time-out.
  if (outcome.failure == FetchFailure::None) path = save(uuid, outcome.body);
  if (!path.isEmpty())
    QFile::remove(fileFor(uuid, ".missing"));
  else if (QDir().mkpath(options_.folder)) {
    QFile marker(fileFor(uuid, ".missing"));
    // Opening is enough to create the empty marker; nothing is written to it.
    marker.open(QIODevice::WriteOnly | QIODevice::Truncate);
  }
  answer(uuid, path);
}

QString StationIcons::save(const QString& uuid, const QByteArray& bytes) {
  const QImage picture = ReadIcon(bytes, options_.maxSourceSide, options_.side);
  if (picture.isNull() || !QDir().mkpath(options_.folder)) return {};
  const QString path = fileFor(uuid, ".png");
  QSaveFile file(path);
  // Nothing appears under the final name until commit(), so cachedPath() cannot find a
  // half-written picture.
  if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG") || !file.commit()) return {};
  return path;
}

void StationIcons::answer(const QString& uuid, const QString& path) {
  auto found = pending_.find(uuid);
  if (found == pending_.end()) return;
  std::unique_ptr<Pending> pending = std::move(found->second);
  // Removed before the callbacks run, so one that calls fetch() for the same station does not join
  // a finished entry.
  pending_.erase(found);
  // This runs inside the fetch's own callback, so the fetch must outlive the current call.
  DiscardLater(std::move(pending->fetch), this);
  for (Ready& ready : pending->waiting) ready(path);
}

}  // namespace directory
