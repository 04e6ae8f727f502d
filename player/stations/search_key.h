#pragma once
// The form of a text that finding in the list compares: any case, accents ignored.

#include <QString>

namespace stations {

// The text case-folded, in compatibility decomposition with its marks dropped: "Café",
// "CAFE" and "café" all give "cafe", a ligature its letters. ASCII text, most station
// names, takes a short way with the same result.
QString SearchKey(QStringView text);

}  // namespace stations
