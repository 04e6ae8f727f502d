#include "player/stations/store_failures.h"

#include <cerrno>

#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"

namespace stations {

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(fileio::FullPath(path).string());
}

QString FailureReason(const std::exception& e) {
  if (const auto* io = dynamic_cast<const fileio::EInOutError*>(&e)) {
    if (io->ErrorCode() == EFBIG || io->ErrorCode() == EDQUOT)
      return QString::fromStdString(fileio::InOutMessage(fileio::kDiskFull));
    if (io->ErrorCode() == fileio::kInvalidFilename) {
      return QStringLiteral("Invalid filename (the name is too long, or the file system refuses it)");
    }
    if (io->ErrorCode() == EEXIST) return QStringLiteral("a file of that name exists");
  }
  return QString::fromStdString(e.what());
}

}  // namespace stations
