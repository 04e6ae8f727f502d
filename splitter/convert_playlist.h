#pragma once
// Turns one playlist into station files inside a freshly created station folder.

#include <filesystem>
#include <functional>
#include <string_view>

namespace quillsplit {

// Told about every address line that has no station name to be filed under: the line
// number (1-based, counted by the loading rules) and the address as written.
using SkippedAddressHandler = std::function<void(std::size_t lineNumber, std::u16string_view address)>;

// Creates appDir/stations (one level), loads the playlist and writes one station file
// per entry: the file is named after the entry's filtered title and holds the address
// line followed by CR LF in the ANSI code page. Every "#EXTINF:" line starts a new
// entry; an address line without a name is handed to onSkipped and left out.
// Throws RunError (see error_report.h) naming the step that failed; files written
// before the failure stay.
void ConvertPlaylist(const std::filesystem::path& playlist, const std::filesystem::path& appDir,
                     const SkippedAddressHandler& onSkipped);

}  // namespace quillsplit
