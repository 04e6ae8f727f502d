/*
 * Keeps the heard titles in a list model and mirrors them in a text file. load() fills the list
 * from the file and rewrites the file if it needs trimming; it replaces the list, so it belongs
 * before the first add(). After that add() hands each new title to append() for the file and then
 * puts it at the front of the list. Lines that could not be written wait in unsaved_ and go out
 * ahead of the newer ones.
 */
#include "player/history/recent_titles_model.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fileio/file_access.h"
#include "platform/fileio/inout_error.h"
#include "platform/fileio/unique_fd.h"

namespace history {
namespace {

// Appends bytes in one write where the system allows it, so that a line is never
// interleaved with another writer's. Throws fileio::EInOutError.
void AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
  fileio::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
  if (fd.Get() < 0) fileio::RaiseLastOsError(errno);
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd.Get(), bytes.data(), bytes.size());
    // A signal came before anything was written, so the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fileio::RaiseLastOsError(errno);
    // Treated as a full disk, since a write that takes nothing would otherwise keep this loop
    // running forever.
    if (n == 0) fileio::RaiseInOutError(fileio::kDiskFull);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  // Some file systems report a failed write only when the file is closed, so the result of closing
  // counts too.
  if (fd.Close() != 0) fileio::RaiseLastOsError(errno);
}

// A file size limit or a used-up quota is worded as a full disk; other errors keep their own text.
QString Reason(const std::exception& e) {
  if (const auto* io = dynamic_cast<const fileio::EInOutError*>(&e);
      io && (io->ErrorCode() == EFBIG || io->ErrorCode() == EDQUOT)) {
    return QString::fromStdString(fileio::InOutMessage(fileio::kDiskFull));
  }
  return QString::fromStdString(e.what());
}

}  // namespace

RecentTitlesModel::RecentTitlesModel(std::filesystem::path folder, QObject* parent)
    : QAbstractListModel(parent), folder_(std::move(folder)) {}

void RecentTitlesModel::load() {
  std::string bytes;
  try {
    bytes = fileio::ReadWholeFile(filePath());
  } catch (const std::exception&) {
    // No file yet, or one that cannot be read: the list starts empty, and the first
    // append says what is wrong with the file.
  }
  std::vector<RecentTitle> read;  // oldest first, as in the file
  // An unreadable file leaves bytes empty and so counts as clean. load() then returns before the
  // rewrite and does not replace a file it could not read.
  bool clean = bytes.empty() || bytes.back() == '\n';
  std::string_view rest(bytes);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    // A last line without its LF was cut short.
    std::optional<RecentTitle> entry =
        end == std::string_view::npos ? std::nullopt
                                      : ParseLine(QByteArrayView(line.data(), static_cast<qsizetype>(line.size())));
    if (!entry) {
      clean = false;
      continue;
    }
    read.push_back(std::move(*entry));
  }
  const std::size_t keep = std::min(read.size(), static_cast<std::size_t>(kMaxRecentTitles));
  beginResetModel();
  // Walks backwards from the end of the file, so the newest title becomes row 0. With 1200 lines
  // read, the last 1000 are kept and the oldest 200 left out.
  entries_.assign(read.rbegin(), read.rbegin() + static_cast<std::ptrdiff_t>(keep));
  endResetModel();
  lineMayBeOpen_ = false;
  if (clean && read.size() <= keep) return;

  std::string trimmed;
  // The list is newest first and the file oldest first, hence the reverse walk.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) trimmed += FormatLine(*it).toStdString();
  try {
    fileio::ReplaceFileAtomically(filePath(), trimmed);
  } catch (const std::exception& e) {
    // The file keeps its extra lines until the next start; no title is lost.
    lineMayBeOpen_ = !bytes.empty() && bytes.back() != '\n';
    reportFailure(tr("Could not trim \"%1\": %2."), e);
  }
}

void RecentTitlesModel::add(const QString& station, const QString& title, const QDateTime& when) {
  if (title.isEmpty()) return;
  // Compares with the newest entry only: A, B, A gives three entries, A, A just one.
  if (!entries_.empty() && entries_.front().station == station && entries_.front().title == title) return;
  RecentTitle entry{when.toUTC(), station, title};
  // Written before the entry is moved into the list. A failed write does not stop the insertion,
  // so the title is shown either way.
  append(entry);
  beginInsertRows(QModelIndex(), 0, 0);
  entries_.push_front(std::move(entry));
  endInsertRows();
  if (entries_.size() <= static_cast<std::size_t>(kMaxRecentTitles)) return;
  // The list has just grown by one, so normally row 1000 alone goes. The view is told the rows
  // before the entries disappear.
  beginRemoveRows(QModelIndex(), kMaxRecentTitles, static_cast<int>(entries_.size()) - 1);
  entries_.resize(kMaxRecentTitles);
  endRemoveRows();
}

void RecentTitlesModel::append(const RecentTitle& entry) {
  unsaved_.push_back(FormatLine(entry).toStdString());
  // Bounds the memory used while writes keep failing; each call adds one line, so dropping the
  // oldest one is enough.
  if (unsaved_.size() > static_cast<std::size_t>(kMaxRecentTitles)) unsaved_.pop_front();
  // The leading LF closes a line that may have been cut. If nothing was cut it leaves a blank
  // line, which load() skips and trims away.
  std::string bytes = lineMayBeOpen_ ? "\n" : "";
  for (const std::string& line : unsaved_) bytes += line;
  try {
    AppendToFile(filePath(), bytes);
    unsaved_.clear();
    lineMayBeOpen_ = false;
    failureReported_ = false;
  } catch (const std::exception& e) {
    lineMayBeOpen_ = true;
    reportFailure(tr("Could not add the title to \"%1\": %2."), e);
  }
}

bool RecentTitlesModel::clear() {
  try {
    // The file is emptied first, so that a failure leaves the list and the unsaved lines
    // untouched.
    fileio::ReplaceFileAtomically(filePath(), {});
  } catch (const std::exception& e) {
    // Reset so that this failure is reported even when an earlier one already was.
    failureReported_ = false;
    reportFailure(tr("Could not clear \"%1\": %2."), e);
    return false;
  }
  lineMayBeOpen_ = false;
  unsaved_.clear();
  beginResetModel();
  entries_.clear();
  endResetModel();
  return true;
}

void RecentTitlesModel::reportFailure(const QString& sentence, const std::exception& e) {
  if (failureReported_) return;
  failureReported_ = true;
  // Passing both texts to one arg() call fills the places together, so a "%2" inside the path is
  // not taken for a place to fill.
  emit writeFailed(sentence.arg(QString::fromStdString(fileio::FullPath(filePath()).string()), Reason(e)));
}

int RecentTitlesModel::rowCount(const QModelIndex& parent) const {
  // A flat list: an entry has no rows below it.
  return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant RecentTitlesModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const RecentTitle& e = entry(index.row());
  switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
      return e.title;
    case StationRole:
      return e.station;
    case TimeRole:
      return e.when;
    default:
      return {};
  }
}

QHash<int, QByteArray> RecentTitlesModel::roleNames() const {
  // Replaces the base class's map, so only these four roles have names.
  return {{Qt::DisplayRole, "display"}, {TitleRole, "title"}, {StationRole, "station"}, {TimeRole, "time"}};
}

}  // namespace history
