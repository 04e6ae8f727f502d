#pragma once
// The loading rules of a playlist file, shared by the player and the splitter.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace catalogue {

// Decodes by byte-order mark (EF BB BF UTF-8, FF FE UTF-16LE, FE FF UTF-16BE; the mark
// is skipped) or else with the ANSI code page, then cuts lines at CR LF, LF and lone
// CR. A break at the very end adds no empty last line.
std::vector<std::u16string> SplitPlaylistText(std::string_view bytes);

// Reads the file whole and applies SplitPlaylistText. Throws fileio::EFOpenError when
// the file cannot be opened.
std::vector<std::u16string> LoadPlaylistLines(const std::filesystem::path& path);

// An entry line: begins with "#EXTINF:" (case-sensitive).
bool IsEntryLine(std::u16string_view line);

// An address line: begins with "http://" or "https://" (case-sensitive).
bool IsAddressLine(std::u16string_view line);

}  // namespace catalogue
