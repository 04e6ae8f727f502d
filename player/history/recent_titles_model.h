#pragma once
// The titles heard: each with its station and the time, newest first, kept in the file
// "recent_titles.txt" beside the program so that they survive a restart (the format:
// recent_title_line.h).
//
// At most kMaxRecentTitles are kept. While the player runs the file is only appended
// to, one whole line per title in one write; it is rewritten (by a new file and a
// rename) only by load(), at start, when it holds more than that or lines that cannot
// be read (one cut short by a full disk), and by clear().
//
// A write that fails leaves the list as it is in memory, and the titles not written go
// with the next one that succeeds; writeFailed says what failed, once until a write
// succeeds again.
//
// Lives on the UI thread.

#include <QAbstractListModel>
#include <QDateTime>

#include <deque>
#include <filesystem>
#include <string>

#include "player/history/recent_title_line.h"

namespace history {

inline constexpr char kRecentTitlesFileName[] = "recent_titles.txt";
inline constexpr int kMaxRecentTitles = 1000;

class RecentTitlesModel : public QAbstractListModel {
  Q_OBJECT

 public:
  enum Role { TitleRole = Qt::UserRole + 1, StationRole, TimeRole };

  // folder is the player's folder.
  explicit RecentTitlesModel(std::filesystem::path folder, QObject* parent = nullptr);

  // Reads the file, newest last in it, newest first here; trims it as said above.
  void load();

  // A title heard now (or at when). The same title again from the same station, as
  // stations repeat their metadata, is not a new entry. An empty title is none.
  void add(const QString& station, const QString& title, const QDateTime& when = QDateTime::currentDateTimeUtc());
  // Forgets every title, in the file too. False (the list kept) when the file cannot
  // be emptied.
  bool clear();

  const RecentTitle& entry(int row) const { return entries_.at(static_cast<std::size_t>(row)); }
  std::filesystem::path filePath() const { return folder_ / kRecentTitlesFileName; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // DisplayRole and TitleRole: the title; StationRole: the station; TimeRole: the
  // QDateTime (UTC).
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void writeFailed(const QString& message);

 private:
  void append(const RecentTitle& entry);
  // sentence names the file as %1 and the reason as %2.
  void reportFailure(const QString& sentence, const std::exception& e);

  std::filesystem::path folder_;
  std::deque<RecentTitle> entries_;  // newest first
  // The last append may have left a line cut short: the next one starts on a new line,
  // so that only the cut line is lost.
  bool lineMayBeOpen_ = false;
  // Lines of titles no write has taken yet, oldest first.
  std::deque<std::string> unsaved_;
  bool failureReported_ = false;
};

}  // namespace history
