#include "splitter/splitter_main.h"

#include <ostream>

#include "catalogue/station_folder.h"
#include "platform/codepage/codepage.h"
#include "platform/codepage/message_text.h"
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
  if (args.size() != 1) return false;
  if (args.front() == "-h" || args.front() == "--help") {
    out << kUsageMessage << '\n' << kHelpDetails;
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
  if (catalogue::IsStationFolder(folder)) {
    out << kFolderExistsMessage << '\n';
    out.flush();
    return 1;
  }
  if (args.size() != 1) {
    out << kUsageMessage << '\n';
    out.flush();
    return 0;
  }

  ConversionNotes notes;
  notes.skipped = [&](std::size_t lineNumber, std::string_view name, std::u16string_view address) {
    err << programName << ": line " << lineNumber << " skipped, ";
    if (name.empty()) {
      err << "no station name";
    } else {
      err << "the station name " << codepage::QuoteOutsideText(name) << " names a folder, not a file,";
    }
    err << " for the address " << codepage::QuoteOutsideText(codepage::ToUtf8(address)) << '\n';
  };
  notes.secondAddress = [&](std::size_t lineNumber, std::string_view entryName, std::u16string_view address) {
    err << programName << ": line " << lineNumber << " skipped, no station name of its own for the address "
        << codepage::QuoteOutsideText(codepage::ToUtf8(address)) << "; the station "
        << codepage::QuoteOutsideText(entryName) << " keeps the address before it\n";
  };
  notes.shortened = [&](std::size_t lineNumber, std::string_view name, std::size_t nameBytes) {
    err << programName << ": line " << lineNumber << ": the station name of " << nameBytes
        << " bytes is longer than a file name may be; its station is filed under the first " << name.size()
        << " bytes, " << codepage::QuoteOutsideText(name) << '\n';
  };
  try {
    ConvertPlaylist(args.front(), appDir, notes);
  } catch (const RunError& error) {
    ReportRunError(out, err, programName, error);
    return 1;
  }
  out.flush();
  return 0;
}

}  // namespace quillsplit
