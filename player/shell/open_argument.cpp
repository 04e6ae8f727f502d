#include "player/shell/open_argument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <string>
#include <string_view>

#include "catalogue/playlist_import.h"
#include "platform/audio/include/playlist_link.h"

namespace {

// Longer names are quoted by their start, an ellipsis and their length.
constexpr qsizetype kQuotedNameChars = 120;

QString Quoted(const QString& name) {
  if (name.size() <= kQuotedNameChars) return QCoreApplication::translate("OpenArgument", "\"%1\"").arg(name);
  return QCoreApplication::translate("OpenArgument", "\"%1...\" (%2 characters)")
      .arg(name.left(kQuotedNameChars))
      .arg(name.size());
}

bool IsStreamAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

bool HasControlCharacter(const QString& text) {
  return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

// As a browser's address bar does: tabs and line breaks (a paste across lines) are
// dropped, and any other control character is percent-encoded, so that none reaches
// the request line.
QString CleanAddress(const QString& text) {
  QString cleaned = text.trimmed();
  cleaned.remove(QLatin1Char('\t')).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
  if (!HasControlCharacter(cleaned)) return cleaned;
  return QUrl(cleaned).toString(QUrl::FullyEncoded);
}

// A scheme of two or more letters: "C:" is a drive, not an address.
bool LooksLikeAddress(const QString& argument) {
  static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
  return scheme.match(argument).hasMatch();
}

// M3U and PLS as a station link is told (by its extension, else by its first bytes),
// XSPF and ASX by their extension or their root element.
bool IsPlaylist(const QString& path, const QString& suffix, const QByteArray& bytes) {
  if (catalogue::IsStreamPlaylist(std::string_view(bytes.constData(), bytes.size()))) return false;
  if (suffix == QLatin1String("xspf") || suffix == QLatin1String("asx")) return true;
  const QByteArray start = bytes.left(512).toLower();
  if (start.contains("<playlist") || start.contains("<asx")) return true;
  return quillaudio::detect_playlist_link("", QUrl::fromLocalFile(path).toString().toStdString(),
                                          std::string(bytes.constData(), bytes.size())) !=
         quillaudio::PlaylistLinkKind::None;
}

// The first entry whose address is a whole http or https address.
QString FirstStreamAddress(const QByteArray& bytes) {
  for (const catalogue::StationEntry& entry :
       catalogue::ReadImportedPlaylist(std::string_view(bytes.constData(), bytes.size()))) {
    const QString address = CleanAddress(QString::fromStdU16String(entry.address));
    if (IsStreamAddress(QUrl(address, QUrl::StrictMode))) return address;
  }
  return {};
}

OpenedArgument FromPlaylistFile(const QString& path, const QString& shownName) {
  const QFileInfo info(path);
  if (!info.exists())
    return {
        {},
        QCoreApplication::translate("OpenArgument", "Cannot open %1: there is no such file.").arg(Quoted(shownName))};
  if (!info.isFile())
    return {{},
            QCoreApplication::translate("OpenArgument", "Cannot open %1: it is not a file.").arg(Quoted(shownName))};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {
        {},
        QCoreApplication::translate("OpenArgument", "Cannot open %1: %2.").arg(Quoted(shownName), file.errorString())};
  }
  // A playlist names its first station near its start; a huge file is not read whole.
  const QByteArray bytes = file.read(quillaudio::kMaxPlaylistLinkBytes);
  if (!IsPlaylist(path, info.suffix().toLower(), bytes)) {
    return {{},
            QCoreApplication::translate("OpenArgument", "Cannot open %1: it is not a playlist (M3U, PLS, XSPF or ASX).")
                .arg(Quoted(shownName))};
  }
  const QString address = FirstStreamAddress(bytes);
  if (address.isEmpty()) {
    return {{},
            QCoreApplication::translate("OpenArgument", "Cannot open %1: it names no http or https stream address.")
                .arg(Quoted(shownName))};
  }
  return {address, {}};
}

}  // namespace

OpenedArgument StationOfArgument(const QString& argument, const QDir& workingFolder) {
  if (LooksLikeAddress(argument)) {
    const QUrl url(argument);
    if (url.isLocalFile()) return FromPlaylistFile(url.toLocalFile(), argument);
    const QString address = CleanAddress(argument);
    if (IsStreamAddress(QUrl(address))) return {address, {}};
    return {{},
            QCoreApplication::translate("OpenArgument",
                                        "Cannot open %1: Quillon plays http and https addresses and playlist files.")
                .arg(Quoted(argument))};
  }
  return FromPlaylistFile(workingFolder.absoluteFilePath(argument), argument);
}
