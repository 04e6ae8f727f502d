/*
 * Carries out one command-line run in a fixed order: help or version, the folder check, the
 * argument count, then the conversion. Paths, usage and help go to out. Remarks from the
 * conversion reach err through callbacks while it is still working, and a RunError becomes a
 * report on err with exit code 1.
 */
#include "splitter/splitter_main.h"

#include <ostream>

#include "catalogue/station_folder.h"
#include "platform/codepage/codepage.h"
#include "platform/codepage/message_text.h"
#include "splitter/console_texts.h"
#include "splitter/convert_playlist.h"
#include "splitter/error_report.h"

namespace quillsplit {
namespace {

// Flushes out first, so the report follows every message of the run.
void ReportRunError(std::ostream& out, std::ostream& err, const std::string& programName, const RunError& error) {
  out.flush();
  err << FormatErrorReport(error.Kind(), programName, error.Step(), error.what());
  err.flush();
}

// True when the only argument asks for the help or the version, which it then prints.
bool PrintedInfo(const std::vector<std::string>& args, std::ostream& out) {
  // With exactly one argument front() is valid, and "--help" beside a second argument is not taken
  // as a request for help.
  if (args.size() != 1) return false;
  if (args.front() == "-h" || args.front() == "--help") {
    out << UsageLine() << '\n' << HelpDetails();
  } else if (args.front() == "--version") {
    out << "Quillsplit " << QUILLON_VERSION << '\n';
  } else {
    return false;
  }
  out.flush();
  return true;
}

}  // namespace

int RunQuillsplit(const std::filesystem::path& appDir, const std::string& programName,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (PrintedInfo(args, out)) return 0;
  const std::filesystem::path folder = appDir / catalogue::kStationFolderName;
  out << folder.string() << '\n';
  // This comes before the argument count, so an existing folder gives exit code 1 even when no
  // playlist was named.
  if (catalogue::IsStationFolder(folder)) {
    out << FolderExistsLine() << '\n';
    out.flush();
    return 1;
  }
  if (args.size() != 1) {
    out << UsageLine() << '\n';
    out.flush();
    return 0;
  }

  // The callbacks hold references to programName and err, which outlive notes.
  ConversionNotes notes;
  notes.skipped = [&](std::size_t lineNumber, std::string_view name, std::u16string_view address) {
    const std::string quotedAddress = codepage::QuoteOutsideText(codepage::ToUtf8(address));
    err << (name.empty() ? NoStationNameLine(programName, lineNumber, quotedAddress)
                         : FolderNameLine(programName, lineNumber, codepage::QuoteOutsideText(name), quotedAddress))
        << '\n';
  };
  notes.secondAddress = [&](std::size_t lineNumber, std::string_view entryName, std::u16string_view address) {
    err << SecondAddressLine(programName, lineNumber, codepage::QuoteOutsideText(codepage::ToUtf8(address)),
                             codepage::QuoteOutsideText(entryName))
        << '\n';
  };
  notes.shortened = [&](std::size_t lineNumber, std::string_view name, std::size_t nameBytes) {
    // Both lengths are passed: nameBytes for the whole name, name.size() for the start that was
    // kept.
    err << ShortenedNameLine(programName, lineNumber, nameBytes, name.size(), codepage::QuoteOutsideText(name)) << '\n';
  };
  try {
    ConvertPlaylist(args.front(), appDir, notes);
  } catch (const RunError& error) {
    // Only RunError is handled here; any other exception passes on to the caller.
    ReportRunError(out, err, programName, error);
    return 1;
  }
  out.flush();
  return 0;
}

}  // namespace quillsplit
