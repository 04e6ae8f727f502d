/*
 * Builds the program's messages as UTF-8 text. Each function looks up its English sentence in the
 * installed translation, and those with variable parts pass it through Filled, which puts the
 * parts in by number. ErrorMessage picks a text by the exception's type, and by its code for file
 * errors, while ReportHeadLine joins the kind, the program and an optional step into one line.
 */
#include "splitter/console_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>

#include <cstring>
#include <initializer_list>
#include <new>

#include "platform/fileio/inout_error.h"
#include "splitter/console_translation.h"

namespace quillsplit {

namespace {

// The translated text with %1 ... %9 replaced by parts, in one pass, so that neither
// a part's bytes are changed nor a "%2" inside one is taken for a place of its own.
std::string Filled(const QString& text, std::initializer_list<std::string_view> parts) {
  // Works on UTF-8 bytes rather than on the QString, so a part that is not valid UTF-8 goes
  // through unchanged. A '%' or digit byte never occurs inside a multi-byte UTF-8 character, so
  // the search cannot split one.
  const std::string bytes = text.toStdString();
  std::string filled;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char next = i + 1 < bytes.size() ? bytes[i + 1] : '\0';
    // "%2" gives place 1, the second part. A character below '1' wraps to a huge number here, and
    // the range test on next below rejects it as well.
    const auto place = static_cast<std::size_t>(next - '1');
    // A place with no part to fill it stays in the text as written: with two parts, "%3" is copied
    // as it is.
    if (bytes[i] == '%' && next >= '1' && next <= '9' && place < parts.size()) {
      filled += *(parts.begin() + place);
      // Steps over the digit; the loop's own increment steps over the percent sign.
      ++i;
    } else {
      filled += bytes[i];
    }
  }
  return filled;
}

// A line number or a code: plain digits.
template <class Number>
std::string Digits(Number number) {
  return std::to_string(number);
}

// A count a user reads, in the translation's way of writing numbers.
std::string Count(std::size_t number) {
  // 1234 becomes "1.234" when the translation names de_DE.
  return NumberLocale().toString(static_cast<qulonglong>(number)).toStdString();
}

// The file layer's message for code in the user's language; "I/O error %1" for a code
// outside its table.
QString InOutText(int code) {
  // Each text stands as a literal in its own call, because Qt's lupdate collects only literals for
  // translation.
  switch (code) {
    case fileio::kFileNotFound:
      return QCoreApplication::translate("quillsplit::Errors", "File not found");
    case fileio::kInvalidFilename:
      return QCoreApplication::translate("quillsplit::Errors", "Invalid filename");
    case fileio::kTooManyOpenFiles:
      return QCoreApplication::translate("quillsplit::Errors", "Too many open files");
    case fileio::kAccessDenied:
      return QCoreApplication::translate("quillsplit::Errors", "File access denied");
    case fileio::kReadBeyondEnd:
      return QCoreApplication::translate("quillsplit::Errors", "Read beyond end of file");
    case fileio::kDiskFull:
      return QCoreApplication::translate("quillsplit::Errors", "Disk full");
    case fileio::kInvalidNumericInput:
      return QCoreApplication::translate("quillsplit::Errors", "Invalid numeric input");
    default:
      // The place is left open here; ErrorMessage fills it with the code.
      return QCoreApplication::translate("quillsplit::Errors", "I/O error %1");
  }
}

}  // namespace

std::string UsageLine() {
  return QCoreApplication::translate("quillsplit::Lines", "Usage: Quillsplit <M3U filename>").toStdString();
}

std::string HelpDetails() {
  // Unlike the single-line messages, this text holds its own line breaks and ends with one.
  return QCoreApplication::translate("quillsplit::Lines",
                                     "Turns an M3U playlist into a folder \"stations\" beside this program, one file "
                                     "per\nstation, which the player Quillon reads as its station list.\n"
                                     "\n"
                                     "  -h, --help  shows this help and ends\n"
                                     "  --version   shows the version and ends\n")
      .toStdString();
}

std::string FolderExistsLine() {
  return QCoreApplication::translate("quillsplit::Lines", "please delete or rename the folder stations").toStdString();
}

std::string NoStationNameLine(std::string_view program, std::size_t lineNumber, std::string_view quotedAddress) {
  // Digits returns a temporary string that the list only views. It lives until the end of the full
  // expression, by which time Filled has copied its bytes.
  return Filled(
      QCoreApplication::translate("quillsplit::Lines", "%1: line %2 skipped, no station name for the address %3"),
      {program, Digits(lineNumber), quotedAddress});
}

std::string FolderNameLine(std::string_view program, std::size_t lineNumber, std::string_view quotedName,
                           std::string_view quotedAddress) {
  return Filled(QCoreApplication::translate(
                    "quillsplit::Lines",
                    "%1: line %2 skipped, the station name %3 names a folder, not a file, for the address %4"),
                {program, Digits(lineNumber), quotedName, quotedAddress});
}

// The address comes before the name here, the other way round from FolderNameLine. Both are
// string_views, so the compiler does not notice swapped arguments.
std::string SecondAddressLine(std::string_view program, std::size_t lineNumber, std::string_view quotedAddress,
                              std::string_view quotedEntryName) {
  return Filled(QCoreApplication::translate("quillsplit::Lines",
                                            "%1: line %2 skipped, no station name of its own for the address %3; the "
                                            "station %4 keeps the address before it"),
                {program, Digits(lineNumber), quotedAddress, quotedEntryName});
}

std::string ShortenedNameLine(std::string_view program, std::size_t lineNumber, std::size_t nameBytes,
                              std::size_t keptBytes, std::string_view quotedName) {
  // The line number is plain digits, the two sizes are counts. With a limit of 255, a name of 300
  // bytes is kept to 255, or to 254 when the cut would fall inside a two-byte character.
  return Filled(QCoreApplication::translate("quillsplit::Lines",
                                            "%1: line %2: the station name of %3 bytes is longer than a file name may "
                                            "be; its station is filed under the first %4 bytes, %5"),
                {program, Digits(lineNumber), Count(nameBytes), Count(keptBytes), quotedName});
}

// This and the next two steps are clauses without a capital or full stop, since ReportHeadLine
// sets a step after the module's name.
std::string ReadingPlaylistStep(std::string_view quotedPath) {
  return Filled(QCoreApplication::translate("quillsplit::Errors", "while reading the playlist %1"), {quotedPath});
}

std::string WritingStep(std::string_view quotedPath) {
  return Filled(QCoreApplication::translate("quillsplit::Errors", "while writing %1"), {quotedPath});
}

std::string CreatingFolderStep(std::string_view quotedPath) {
  return Filled(QCoreApplication::translate("quillsplit::Errors", "while creating the folder %1"), {quotedPath});
}

std::string ErrorMessage(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) {
    return QCoreApplication::translate("quillsplit::Errors", "Out of memory").toStdString();
  }
  // Tested ahead of the general file error, whose branch would give neither the path nor the
  // system's reason.
  if (const auto* open = dynamic_cast<const fileio::EFOpenError*>(&error)) {
    // The system's reason in the language the C library is set to.
    return Filled(QCoreApplication::translate("quillsplit::Errors", "Cannot open file \"%1\". %2"),
                  {open->FullFilePath().native(), std::strerror(open->SystemError())});
  }
  const auto* io = dynamic_cast<const fileio::EInOutError*>(&error);
  if (io == nullptr) return error.what();
  const int code = io->ErrorCode();
  // Only the file layer's standard message for this code is exchanged for the translated one.
  // Texts without a place, such as "Disk full", leave the code unused.
  if (error.what() == fileio::InOutMessage(code)) return Filled(InOutText(code), {Digits(code)});
  // A system error whose number is not in the table's sense says its number alone.
  if (error.what() == "I/O error " + Digits(code)) return Filled(InOutText(-1), {Digits(code)});
  // A message of its own wording stays as it is.
  return error.what();
}

std::string ReportHeadLine(std::string_view kind, std::string_view program, std::string_view step) {
  // The longer pattern with an empty step would leave a trailing space after the module's name.
  if (step.empty()) {
    return Filled(QCoreApplication::translate("quillsplit::Errors", "Exception %1 in module %2"), {kind, program});
  }
  return Filled(QCoreApplication::translate("quillsplit::Errors", "Exception %1 in module %2 %3"),
                {kind, program, step});
}

}  // namespace quillsplit
