#pragma once
// What a search asks the directory for, and how it goes into the call's address.

#include <QString>
#include <QUrlQuery>

namespace directory {

enum class SearchOrder { Popularity, Votes, Name, Bitrate };

struct SearchQuery {
  // Part of the name, any case; empty for every name.
  QString name;
  // Exact values from the directory's own lists (filterValues); empty for any.
  QString tag;
  QString countryCode;
  QString language;
  SearchOrder order = SearchOrder::Popularity;
  // Highest first; a search by name usually wants false.
  bool reverse = true;
  // Stations that failed the directory's last check stay out unless this is false.
  bool hideBroken = true;
  int offset = 0;
  // Always sent, kept within 1..maxSearchLimit: without one the directory answers with
  // its whole catalogue.
  int limit = 50;
};

inline constexpr int kMaxSearchLimit = 500;

// The directory's name of the order ("clickcount", "votes", "name", "bitrate").
QString OrderName(SearchOrder order);
QUrlQuery SearchParameters(const SearchQuery& query);

}  // namespace directory
