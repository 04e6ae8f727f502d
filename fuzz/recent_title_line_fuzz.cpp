// A line of recent_titles.txt (player/history/recent_title_line): a line read gives
// an entry that writes back as one line that reads the same, and any entry (texts of
// any characters) writes as one line of three fields that reads back as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "fuzz/fuzz_check.h"
#include "player/history/recent_title_line.h"

using namespace history;

namespace {

void CheckLine(const QByteArray& line) {
  FUZZ_CHECK(line.endsWith('\n') && line.count('\n') == 1 && !line.contains('\r'));
  FUZZ_CHECK(line.count('\t') == 2);
}

QString TextOf(FuzzedDataProvider& input) {
  std::u16string text;
  for (std::size_t n = input.ConsumeIntegralInRange<std::size_t>(0, 30); n > 0 && input.remaining_bytes() > 0; --n)
    text.push_back(input.ConsumeIntegral<char16_t>());
  return QString::fromStdU16String(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  if (const std::optional<RecentTitle> read = ParseLine(bytes)) {
    FUZZ_CHECK(read->when.isValid());
    const QByteArray line = FormatLine(*read);
    CheckLine(line);
    FUZZ_CHECK(ParseLine(QByteArrayView(line).chopped(1)) == read);
  }

  FuzzedDataProvider input(data, size);
  RecentTitle entry;
  // Whole milliseconds within the years the line's form writes (four digits).
  entry.when =
      QDateTime::fromMSecsSinceEpoch(input.ConsumeIntegralInRange<qint64>(-62135596800000, 253402300799999), Qt::UTC);
  entry.station = TextOf(input);
  entry.title = TextOf(input);
  // Lone surrogates do not survive UTF-8: what is written is what reads back.
  entry.station = QString::fromUtf8(entry.station.toUtf8());
  entry.title = QString::fromUtf8(entry.title.toUtf8());
  const QByteArray line = FormatLine(entry);
  CheckLine(line);
  FUZZ_CHECK(ParseLine(QByteArrayView(line).chopped(1)) == entry);
  return 0;
}
