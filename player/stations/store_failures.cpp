#include "player/stations/store_failures.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"

namespace stations {

namespace {

// The file layer's message for code, in the user's language (an invalid file name is
// said at more length by FailureReason).
QString InOutText(int code) {
  switch (code) {
    case fileio::kFileNotFound:
      return QCoreApplication::translate("stations::FailureReason", "File not found");
    case fileio::kTooManyOpenFiles:
      return QCoreApplication::translate("stations::FailureReason", "Too many open files");
    case fileio::kAccessDenied:
      return QCoreApplication::translate("stations::FailureReason", "File access denied");
    case fileio::kReadBeyondEnd:
      return QCoreApplication::translate("stations::FailureReason", "Read beyond end of file");
    case fileio::kDiskFull:
      return QCoreApplication::translate("stations::FailureReason", "Disk full");
    case fileio::kInvalidNumericInput:
      return QCoreApplication::translate("stations::FailureReason", "Invalid numeric input");
    default:
      return QCoreApplication::translate("stations::FailureReason", "I/O error %1").arg(code);
  }
}

}  // namespace

QString BadAddressText() {
  return QCoreApplication::translate("stations::FailureReason", "The address must begin with http:// or https://.");
}

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(fileio::FullPath(path).string());
}

QString FailureReason(const std::exception& e) {
  if (const auto* open = dynamic_cast<const fileio::EFOpenError*>(&e)) {
    // The system's own words, in the language the C library is set to.
    return QCoreApplication::translate("stations::FailureReason", "Cannot open file \"%1\". %2")
        .arg(QString::fromStdString(open->FullFilePath().string()),
             QString::fromLocal8Bit(std::strerror(open->SystemError())));
  }
  const auto* io = dynamic_cast<const fileio::EInOutError*>(&e);
  if (io == nullptr) return QString::fromStdString(e.what());
  if (io->ErrorCode() == EFBIG || io->ErrorCode() == EDQUOT) return InOutText(fileio::kDiskFull);
  if (io->ErrorCode() == fileio::kInvalidFilename) {
    return QCoreApplication::translate("stations::FailureReason",
                                       "Invalid filename (the name is too long, or the file system refuses it)");
  }
  if (io->ErrorCode() == EEXIST)
    return QCoreApplication::translate("stations::FailureReason", "a file of that name exists");
  const int code = io->ErrorCode();
  if (e.what() == fileio::InOutMessage(code)) return InOutText(code);
  // A system error whose number is not in the table's sense says its number alone.
  if (e.what() == "I/O error " + std::to_string(code)) {
    return QCoreApplication::translate("stations::FailureReason", "I/O error %1").arg(code);
  }
  // A message of its own wording stays as it is.
  return QString::fromStdString(e.what());
}

}  // namespace stations
