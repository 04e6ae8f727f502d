/*
 * Tries whether an address plays and puts the outcome into a short text for the user. CheckAddress
 * opens the stream through BASS without starting it, turns a failure into words with
 * FailureInWords, and otherwise describes the stream from the headers the server sent. The headers
 * belong to the stream, so they are read before it is freed.
 */
#include "player/playback/address_check.h"

#include <QCoreApplication>
#include <QStringList>

#include <string_view>

#include "platform/audio/include/quillaudio.h"
#include "player/playback/status_text.h"

namespace playback {

namespace {

// As Play opens it, less what only a playing stream needs.
constexpr DWORD kCheckFlags = BASS_UNICODE | BASS_STREAM_BLOCK;

QString Text(const std::u16string& text) {
  return QString::fromStdU16String(text);
}

// Lowers ASCII letters in the caller's string itself and returns a view of it, so that string must
// outlive the view and stay unchanged meanwhile.
std::string_view Lower(std::string& text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// The value of the header line named name (lower case, with its colon), trimmed.
std::string HeaderValue(const char* headers, std::string_view name) {
  for (std::string_view line : BlockLines(headers)) {
    // Only a copy of the line's start is lowered, so the value keeps its case. A line shorter than
    // name gives a shorter start and cannot match.
    std::string start(line.substr(0, name.size()));
    if (Lower(start) != name) continue;
    std::string_view value = line.substr(name.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    // The first matching line wins, even when its value is empty.
    return std::string(value);
  }
  return {};
}

// Prefers the ICY headers and takes the HTTP ones when there are none. The result is null when the
// stream has neither.
const char* HeadersOf(HSTREAM stream) {
  const char* headers = BASS_ChannelGetTags(stream, BASS_TAG_ICY);
  return headers != nullptr ? headers : BASS_ChannelGetTags(stream, BASS_TAG_HTTP);
}

}  // namespace

QString StreamKind(const char* headers) {
  std::string type = HeaderValue(headers, "content-type:");
  // Cuts off parameters: "Audio/MPEG; charset=utf-8" becomes "Audio/MPEG", which is lowered below
  // and found as MP3. Without a semicolon the whole value stays.
  type = type.substr(0, type.find(';'));
  const std::string_view kind = Lower(type);
  struct Named {
    std::string_view type;
    const char* kind;
  };
  static constexpr Named kKinds[] = {
      {"audio/mpeg", "MP3"},
      {"audio/mp3", "MP3"},
      {"audio/aac", "AAC"},
      {"audio/aacp", "AAC"},
      {"audio/x-aac", "AAC"},
      {"audio/ogg", "Ogg"},
      {"application/ogg", "Ogg"},
      {"audio/opus", "Opus"},
      {"audio/flac", "FLAC"},
      {"audio/x-flac", "FLAC"},
      {"application/vnd.apple.mpegurl", "HLS"},
      {"application/x-mpegurl", "HLS"},
      {"audio/x-mpegurl", "HLS"},
      {"audio/mpegurl", "HLS"},
  };
  for (const Named& named : kKinds) {
    if (kind == named.type) return QString::fromLatin1(named.kind);
  }
  // A type not in the table is shown as the server named it, but in lower case, since Lower
  // changed type itself.
  return Text(DecodeStreamText(type));
}

// The default branch keeps the number in the text, so a code without its own sentence can still be
// told apart.
QString FailureInWords(int code) {
  switch (code) {
    case BASS_ERROR_FILEOPEN:
      return QCoreApplication::translate("playback::AddressCheck",
                                         "does not play: the address cannot be opened (no such server, refused, or "
                                         "the server answered with an error)");
    case BASS_ERROR_TIMEOUT:
      return QCoreApplication::translate("playback::AddressCheck", "does not play: the server did not answer in time");
    case BASS_ERROR_FILEFORM:
      return QCoreApplication::translate("playback::AddressCheck",
                                         "does not play: the server sends no sound Quillon can play");
    case BASS_ERROR_SSL:
      return QCoreApplication::translate("playback::AddressCheck",
                                         "does not play: the secure connection failed (its certificate was refused)");
    case BASS_ERROR_NONET:
      return QCoreApplication::translate("playback::AddressCheck", "does not play: there is no network");
    default:
      return QCoreApplication::translate("playback::AddressCheck", "does not play (error code: %1)").arg(code);
  }
}

// Blocks the calling thread until the server has answered or the attempt has failed.
AddressReport CheckAddress(const std::u16string& address) {
  const HSTREAM stream = BASS_StreamCreateURL(address.c_str(), 0, kCheckFlags, nullptr, nullptr);
  // The error code is read at once, because BASS keeps only the result of the thread's latest
  // call.
  if (stream == 0) return {false, FailureInWords(BASS_ErrorGetCode())};
  const char* headers = HeadersOf(stream);
  QStringList parts;
  const QString kind = StreamKind(headers);
  if (!kind.isEmpty()) parts << kind;
  for (const HeaderReport& report : ReportsFromHeaders(headers)) {
    if (report.field == HeaderField::Bitrate) {
      const QString value = Text(DecodeStreamText(report.text)).trimmed();
      if (!value.isEmpty()) parts << QCoreApplication::translate("playback::AddressCheck", "%1 kbit/s").arg(value);
    } else {
      // This branch takes every field other than the bitrate as a station name, so a new
      // HeaderField value would need its own case.
      const QString name = Text(StationNameText(report.text));
      if (!name.isEmpty()) parts << name;
    }
  }
  BASS_StreamFree(stream);
  if (parts.isEmpty()) return {true, QCoreApplication::translate("playback::AddressCheck", "plays")};
  // The kind comes first, then the header values in the order reported, for example "plays: MP3,
  // 128 kbit/s" followed by the station's name.
  return {true,
          QCoreApplication::translate("playback::AddressCheck", "plays: %1").arg(parts.join(QStringLiteral(", ")))};
}

}  // namespace playback
