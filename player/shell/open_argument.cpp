#include "player/shell/open_argument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>
#include <QXmlStreamReader>

#include <string>
#include <vector>

#include "platform/audio/net/playlist_link.h"

namespace {

// Longer names are quoted by their start, an ellipsis and their length.
constexpr qsizetype kQuotedNameChars = 120;

QString Quoted(const QString& name) {
  if (name.size() <= kQuotedNameChars) return QStringLiteral("\"%1\"").arg(name);
  return QStringLiteral("\"%1...\" (%2 characters)").arg(name.left(kQuotedNameChars)).arg(name.size());
}

bool IsStreamAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// A scheme of two or more letters: "C:" is a drive, not an address.
bool LooksLikeAddress(const QString& argument) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(argument).hasMatch();
}

QString FirstXspfLocation(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("location")) continue;
    const QUrl location(xml.readElementText().trimmed());
    if (IsStreamAddress(location)) return location.toString();
  }
  return {};
}

QString FirstLinkAddress(quillaudio::PlaylistLinkKind kind, const QByteArray& bytes, const QString& path) {
  const std::string base = QUrl::fromLocalFile(path).toString().toStdString();
  const std::vector<std::string> entries =
      quillaudio::playlist_link_entries(kind, std::string_view(bytes.constData(), bytes.size()), base, 1);
  return entries.empty() ? QString() : QString::fromStdString(entries.front());
}

OpenedArgument FromPlaylistFile(const QString& path, const QString& shownName) {
  const QFileInfo info(path);
  if (!info.exists()) return {{}, QStringLiteral("Cannot open %1: there is no such file.").arg(Quoted(shownName))};
  if (!info.isFile()) return {{}, QStringLiteral("Cannot open %1: it is not a file.").arg(Quoted(shownName))};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {{}, QStringLiteral("Cannot open %1: %2.").arg(Quoted(shownName), file.errorString())};
  }
  // A playlist names its first station near its start; a huge file is not read whole.
  const QByteArray bytes = file.read(quillaudio::kMaxPlaylistLinkBytes);
  const QString suffix = info.suffix().toLower();
  QString address;
  if (suffix == QLatin1String("xspf")) {
    address = FirstXspfLocation(bytes);
  } else {
    const std::string start(bytes.constData(), bytes.size());
    quillaudio::PlaylistLinkKind kind = quillaudio::detect_playlist_link(
        "", QUrl::fromLocalFile(path).toString().toStdString(), start);
    if (kind == quillaudio::PlaylistLinkKind::None) {
      return {{}, QStringLiteral("Cannot open %1: it is not a playlist (M3U, PLS or XSPF).").arg(Quoted(shownName))};
    }
    address = FirstLinkAddress(kind, bytes, path);
  }
  if (address.isEmpty()) {
    return {{}, QStringLiteral("Cannot open %1: it names no http or https stream address.").arg(Quoted(shownName))};
  }
  return {address, {}};
}

}  // namespace

OpenedArgument StationOfArgument(const QString& argument, const QDir& workingFolder) {
  if (LooksLikeAddress(argument)) {
    const QUrl url(argument);
    if (url.isLocalFile()) return FromPlaylistFile(url.toLocalFile(), argument);
    if (IsStreamAddress(url)) return {argument, {}};
    return {{}, QStringLiteral("Cannot open %1: Quillon plays http and https addresses and playlist files.")
                    .arg(Quoted(argument))};
  }
  return FromPlaylistFile(workingFolder.absoluteFilePath(argument), argument);
}
