#pragma once
// Every line Quillsplit prints, in the user's language (console_translation.h):
// UTF-8, with the parts that come from outside (paths, names, addresses) put in byte
// for byte.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

namespace quillsplit {

std::string UsageLine();
// What --help prints after the usage line.
std::string HelpDetails();
std::string FolderExistsLine();

// The notes of a run on standard error, each a line without its line break. program
// is the program's name; quoted texts come quoted and escaped already.
std::string NoStationNameLine(std::string_view program, std::size_t lineNumber, std::string_view quotedAddress);
std::string FolderNameLine(std::string_view program, std::size_t lineNumber, std::string_view quotedName,
                           std::string_view quotedAddress);
std::string SecondAddressLine(std::string_view program, std::size_t lineNumber, std::string_view quotedAddress,
                              std::string_view quotedEntryName);
std::string ShortenedNameLine(std::string_view program, std::size_t lineNumber, std::size_t nameBytes,
                              std::size_t keptBytes, std::string_view quotedName);

// The steps an error report names.
std::string ReadingPlaylistStep(std::string_view quotedPath);
std::string WritingStep(std::string_view quotedPath);
std::string CreatingFolderStep(std::string_view quotedPath);

// The message of an error that ends the run: the file layer's messages in the user's
// language, "Out of memory", any other error's own text.
std::string ErrorMessage(const std::exception& error);

// The first line of an error report, without its full stop: "Exception <kind> in
// module <program>", then the step when there is one.
std::string ReportHeadLine(std::string_view kind, std::string_view program, std::string_view step);

}  // namespace quillsplit
