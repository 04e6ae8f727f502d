/*
 * Puts guards and error reporting around one call to ConvertPlaylist: conversion starts only after
 * the folder and argument checks pass, and a RunError from it becomes a report and exit code 1,
 * while other exceptions go on to the caller.
 */
#include "splitter/splitter_main.h"

#include <ostream>

#include "catalogue/station_folder.h"
#include "platform/codepage/codepage.h"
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

}  // namespace

int RunQuillsplit(const std::filesystem::path& appDir, const std::string& programName,
                  const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const std::filesystem::path folder = appDir / catalogue::kStationFolderName;
  out << folder.string() << '\n';
  // Checked before the arguments, so an existing folder gives exit code 1 even when no playlist is
  // named.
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

  // A skipped line is only a warning and does not by itself change the exit code.
  const auto warnSkipped = [&](std::size_t lineNumber, std::u16string_view address) {
    err << programName << ": line " << lineNumber << " skipped, no station name for the address "
        << codepage::ToUtf8(address) << '\n';
  };
  try {
    ConvertPlaylist(args.front(), appDir, warnSkipped);
  } catch (const RunError& error) {
    ReportRunError(out, err, programName, error);
    return 1;
  }
  out.flush();
  return 0;
}

}  // namespace quillsplit
