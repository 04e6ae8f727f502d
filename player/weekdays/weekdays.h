#pragma once
// Days of the week as the alarms and the scheduled recordings keep them: a set of bits,
// Monday bit 0 to Sunday bit 6 (Qt's dayOfWeek() less one), written in the files as
// "Mon,Tue,..." whatever the user's language.

#include <QString>

#include <optional>

namespace weekdays {

using Days = unsigned;
inline constexpr Days kEveryDay = 0x7f;

// Whether days holds Qt's day of the week (1 Monday .. 7 Sunday).
bool On(Days days, int qtDayOfWeek);
// "Mon,Wed" (any case) as days; nullopt when a name is not a day's.
std::optional<Days> Parse(const QString& field);
// Days as "Mon,Wed", in the week's order.
QString Text(Days days);
// Days as the user reads them: the locale's short names, "Mon, Wed".
QString ShownText(Days days);

}  // namespace weekdays
