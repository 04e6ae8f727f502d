#pragma once
// The web address that looks a heard title up: a search address from the settings in
// which "%s" stands for the title.

#include <QString>
#include <QUrl>

namespace history {

inline constexpr char kDefaultTitleSearch[] = "https://duckduckgo.com/?q=%s";

// The address with the title put in for "%s", percent-encoded, so that no title can
// change what the address is (its host, its path, another query field). Invalid when
// the address is no http:// or https:// address with "%s" in it, or the title is
// empty: nothing should then be opened.
QUrl TitleSearchUrl(const QString& searchAddress, const QString& title);

}  // namespace history
