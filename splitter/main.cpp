// Quillsplit: turns an M3U playlist into a stations folder beside this executable, or
// in the user's data folder when the executable's is not the user's to write.

#include <QCoreApplication>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "catalogue/station_folder.h"
#include "platform/fileio/file_access.h"
#include "platform/fileio/file_places.h"
#include "splitter/console_texts.h"
#include "splitter/console_translation.h"
#include "splitter/error_report.h"
#include "splitter/splitter_main.h"

namespace {

// The name the report gives for this program: the executable's own file name.
std::string ProgramName() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.filename().empty()) return "Quillsplit";
  return exe.filename().string();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string programName = ProgramName();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  // For the translator alone: no event loop runs, and Qt sees none of the arguments,
  // whose meaning stays Quillsplit's.
  int qtArgc = argc > 0 ? 1 : 0;
  QCoreApplication application(qtArgc, argv);
  const quillsplit::ConsoleTranslation translation;
  try {
    // The stations folder goes where the player reads it.
    const fileio::FilePlaces places = fileio::FilePlacesFor(fileio::ExecutableFolder(), catalogue::kUserFolderName);
    return quillsplit::RunQuillsplit(places.data, programName, args, std::cout, std::cerr);
  } catch (const std::exception& error) {
    std::cout.flush();
    std::cerr << quillsplit::FormatErrorReport(quillsplit::ErrorKind(error), programName, "",
                                               quillsplit::ErrorMessage(error));
    return 1;
  }
}
