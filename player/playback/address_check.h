#pragma once
// Tries a station's address the way Play opens it, without playing it: what the
// station dialog shows before it saves an address. "plays: MP3, 128 kbit/s, Station
// name", or why it does not play, in words.

#include <QString>

#include <string>

namespace playback {

struct AddressReport {
  bool plays = false;
  QString text;
};

// Opens address through the audio library, reads what the station says and frees the
// stream again. It blocks until the station answers or the library gives up: call it
// from a worker thread, once the library's output has started.
AddressReport CheckAddress(const std::u16string& address);

// What went wrong, for the library's error code: "does not play: ...".
QString FailureInWords(int code);

// The stream's kind from its Content-Type ("MP3", "AAC", "Ogg", "HLS", ...); empty
// when the header is missing, the type itself when it is no kind we name.
QString StreamKind(const char* headers);

}  // namespace playback
