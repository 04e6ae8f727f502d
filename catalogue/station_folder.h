#pragma once
// The station folder: one small file per station, named after the station and
// holding its stream address on the first line.

#include <filesystem>
#include <string>
#include <vector>

namespace catalogue {

inline constexpr char kStationFolderName[] = "stations";
// The folder of both programs' files in the user's own folders (fileio::FilePlaces),
// where the stations folder goes when the programs' folder is not the user's to write.
inline constexpr char kUserFolderName[] = "quillon";

// True when path is an existing folder; a link is followed, a plain file does not count.
bool IsStationFolder(const std::filesystem::path& path);

// The station names in the folder, in the order the file system returns them: every
// entry that is not a folder (hidden files included). Subfolders are skipped, since
// Play opens only files that lie directly in the folder. A folder that cannot be
// searched yields no names and no error.
std::vector<std::u16string> ScanStationNames(const std::filesystem::path& folder);

// The first line of a station file, decoded with the ANSI code page: bytes up to the
// first LF, a CR before it and lone CRs dropped, byte 26 ends the file. A UTF-8
// byte-order mark at the start is skipped. Throws fileio::EInOutError (code 3 for a
// path over 259 characters).
std::u16string ReadStationUrl(const std::filesystem::path& file);

// folder / name, where name is a station's text as listed.
std::filesystem::path StationFilePath(const std::filesystem::path& folder, std::u16string_view name);

}  // namespace catalogue
