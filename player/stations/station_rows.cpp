/*
 * Serves the rows of a station list from one of two sources: a playlist index that decodes a row
 * on request, or lists that are already decoded. Whether index_ is set decides where a row is read
 * from, and ofPlaylist falls back to the lists when no index can be made. names() is the one-way
 * switch from the index to the lists. Const methods fill the caches of long names and groups, so
 * even reading changes state and must stay on one thread.
 */
#include "player/stations/station_rows.h"

#include <unordered_map>
#include <utility>

#include "catalogue/station_entry.h"

namespace stations {

namespace {

// Lines longer than this keep their decoded name; at most kLongNamesKept of them.
constexpr std::size_t kLongLineBytes = 64 * 1024;
constexpr std::size_t kLongNamesKept = 16;

// The three lists can differ in length, so a row that one of them lacks reads as empty text.
std::u16string At(const std::vector<std::u16string>& list, std::size_t row) {
  return row < list.size() ? list[row] : std::u16string();
}

}  // namespace

StationRows StationRows::ofPlaylist(std::string bytes) {
  StationRows rows;
  std::optional<catalogue::PlaylistIndex> index = catalogue::PlaylistIndex::Of(std::move(bytes));
  if (!index) {
    catalogue::PlaylistReadResult read = catalogue::ReadPlaylistText(bytes);
    rows.form_ = read.form;
    rows.lists_ = std::move(read.lists);
    return rows;
  }
  rows.form_ = index->Form();
  rows.index_ = std::move(index);
  return rows;
}

std::size_t StationRows::size() const {
  return index_ ? index_->Size() : lists_.names.size();
}

std::u16string StationRows::name(std::size_t row) const {
  if (!index_) return At(lists_.names, row);
  // A line of exactly 65536 bytes already counts as long and goes through the cache in nameText.
  if (row >= index_->Size() || index_->LineBytes(row) < kLongLineBytes) return index_->Name(row);
  return nameText(row).toStdU16String();
}

QString StationRows::nameText(std::size_t row) const {
  if (!index_) return QString::fromStdU16String(At(lists_.names, row));
  if (row >= index_->Size() || index_->LineBytes(row) < kLongLineBytes)
    return QString::fromStdU16String(index_->Name(row));
  const auto kept = longNames_.find(row);
  if (kept != longNames_.end()) return kept->second;
  // The whole cache is dropped when a 17th long name arrives. Callers hold their own QString, so
  // clearing takes nothing from them.
  if (longNames_.size() >= kLongNamesKept) longNames_.clear();
  return longNames_.emplace(row, QString::fromStdU16String(index_->Name(row))).first->second;
}

std::size_t StationRows::addressCount() const {
  return index_ ? index_->Size() : lists_.urls.size();
}

std::size_t StationRows::captionCount() const {
  if (!index_) return lists_.groups.size();
  return index_->Form() == catalogue::PlaylistForm::Tagged ? index_->Size() : 0;
}

std::u16string StationRows::address(std::size_t row) const {
  if (!index_) return At(lists_.urls, row);
  return row < index_->Size() ? index_->Address(row) : std::u16string();
}

std::u16string StationRows::caption(std::size_t row) const {
  if (!index_) return At(lists_.groups, row);
  return row < captionCount() ? index_->Caption(row) : std::u16string();
}

const std::vector<std::uint32_t>& StationRows::groupIds() const {
  const std::size_t count = captionCount();
  // With no captions both sizes are 0, so this returns the empty list at once.
  if (groupIds_.size() == count) return groupIds_;
  groupIds_.clear();
  groupNames_.clear();
  groupIds_.reserve(count);
  std::unordered_map<std::u16string, std::uint32_t> ids;
  for (std::size_t row = 0; row < count; ++row) {
    std::u16string group = catalogue::GroupOfCaption(caption(row));
    // The id offered is the position the name would take in groupNames_, and it is used only if
    // the group is new. Groups A, B, A give ids 0, 1, 0 and names A, B.
    const auto [at, added] = ids.try_emplace(group, static_cast<std::uint32_t>(groupNames_.size()));
    if (added) groupNames_.push_back(std::move(group));
    groupIds_.push_back(at->second);
  }
  return groupIds_;
}

const std::vector<std::u16string>& StationRows::groupNames() const {
  // Called for its effect: it fills groupNames_ together with the ids.
  groupIds();
  return groupNames_;
}

catalogue::StationLists StationRows::lists() const {
  if (!index_) return lists_;
  catalogue::StationLists lists;
  const std::size_t count = size();
  lists.names.reserve(count);
  lists.urls.reserve(count);
  lists.groups.reserve(captionCount());
  for (std::size_t row = 0; row < count; ++row) {
    lists.names.push_back(index_->Name(row));
    lists.urls.push_back(index_->Address(row));
    if (row < captionCount()) lists.groups.push_back(index_->Caption(row));
  }
  return lists;
}

std::vector<std::u16string>& StationRows::names() {
  if (index_) {
    // The lists must be decoded before the index is reset, because lists() reads from index_ while
    // it is set.
    lists_ = lists();
    index_.reset();
    longNames_.clear();
  }
  return lists_.names;
}

bool StationRows::holds(const catalogue::StationLists& lists) const {
  if (!index_) return lists_.names == lists.names && lists_.urls == lists.urls && lists_.groups == lists.groups;
  // Equal counts keep the indexing below within the given lists.
  if (size() != lists.names.size() || addressCount() != lists.urls.size() || captionCount() != lists.groups.size())
    return false;
  for (std::size_t row = 0; row < size(); ++row) {
    if (name(row) != lists.names[row] || address(row) != lists.urls[row]) return false;
    if (row < captionCount() && caption(row) != lists.groups[row]) return false;
  }
  return true;
}

bool StationRows::operator==(const StationRows& other) const {
  if (!index_ && !other.index_) {
    return lists_.names == other.lists_.names && lists_.urls == other.lists_.urls &&
           lists_.groups == other.lists_.groups;
  }
  // caption() gives empty text past its count, so without this check rows that hold no captions
  // would equal rows whose captions are all empty.
  if (size() != other.size() || addressCount() != other.addressCount() || captionCount() != other.captionCount())
    return false;
  for (std::size_t row = 0; row < size(); ++row) {
    if (name(row) != other.name(row) || address(row) != other.address(row) || caption(row) != other.caption(row))
      return false;
  }
  return true;
}

}  // namespace stations
