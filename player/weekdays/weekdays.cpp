/*
 * Converts a set of weekday bits to and from text. Parse and Text share one table of names whose
 * index is the bit number, while ShownText counts Qt's days from 1 and lets On shift them to bits.
 */
#include "player/weekdays/weekdays.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>

namespace weekdays {
namespace {

// The files' own words.
constexpr std::array<const char*, 7> kDayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

}  // namespace

bool On(Days days, int qtDayOfWeek) {
  // The range test comes first because day 0 would shift by -1, which is undefined.
  return qtDayOfWeek >= 1 && qtDayOfWeek <= 7 && (days & (1u << (qtDayOfWeek - 1))) != 0;
}

// "Mon,Wed" sets bits 0 and 2, giving 5; a repeated day changes nothing. An empty field splits
// into one empty name, which matches no day and gives nullopt.
std::optional<Days> Parse(const QString& field) {
  Days days = 0;
  for (const QString& name : field.split(QLatin1Char(','))) {
    const auto found = std::find_if(kDayNames.begin(), kDayNames.end(), [&](const char* day) {
      return name.compare(QLatin1String(day), Qt::CaseInsensitive) == 0;
    });
    if (found == kDayNames.end()) return std::nullopt;
    days |= 1u << (found - kDayNames.begin());
  }
  return days;
}

QString Text(Days days) {
  QStringList names;
  for (std::size_t day = 0; day < kDayNames.size(); ++day) {
    if (days & (1u << day)) names << QLatin1String(kDayNames[day]);
  }
  return names.join(QLatin1Char(','));
}

QString ShownText(Days days) {
  const QLocale locale;
  QStringList names;
  for (int day = 1; day <= 7; ++day) {
    if (On(days, day)) names << locale.dayName(day, QLocale::ShortFormat);
  }
  return names.join(QStringLiteral(", "));
}

}  // namespace weekdays
