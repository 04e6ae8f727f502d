#pragma once
// Whole-file reads and writes with the system's error reporting.

#include <filesystem>
#include <string>
#include <string_view>

namespace fileio {

// Reads a file whole, opened for reading while others may read it too.
// Throws EFOpenError when it cannot be opened, EInOutError when a read fails.
std::string ReadWholeFile(const std::filesystem::path& path);

// Creates (or empties) a file and writes bytes into it, then closes it.
// Throws EInOutError with the code of the step that failed.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Replaces a file atomically: writes a temporary file in the same folder, flushes it
// and renames it over the target, so a crash leaves either the old or the new file.
// A file that cannot be opened for writing is left as it is. Throws EInOutError with
// the code of the step that failed; no temporary is left.
void ReplaceFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The folder that holds the running executable (from /proc/self/exe).
std::filesystem::path ExecutableFolder();

}  // namespace fileio
