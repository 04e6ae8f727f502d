// `quillon ARGUMENT` (player/shell/open_argument): an argument, and a file of any
// bytes under any playlist name, give a stream address (a whole http or https
// address) or a message, never both and never neither.

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QString>
#include <QUrl>

#include <algorithm>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "player/shell/open_argument.h"
#include "tests/support/temp_dir.h"

namespace {

// A folder of this process under TMPDIR (fuzz/run points it into its work folder).
const test_support::TempDir& Folder() {
  static const test_support::TempDir folder("open-argument-fuzz-");
  return folder;
}

void Check(const OpenedArgument& opened) {
  FUZZ_CHECK(opened.address.isEmpty() != opened.error.isEmpty());
  if (opened.address.isEmpty()) return;
  const QUrl url(opened.address);
  const QString scheme = url.scheme().toLower();
  FUZZ_CHECK(scheme == QLatin1String("http") || scheme == QLatin1String("https"));
  FUZZ_CHECK(!url.host().isEmpty());
  // No control character reaches the request line.
  FUZZ_CHECK(std::none_of(opened.address.cbegin(), opened.address.cend(),
                          [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; }));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  static const char* const kNames[] = {"list.m3u", "list.m3u8", "list.pls", "list.xspf", "list.asx", "list.txt"};
  const char* name = kNames[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
  std::string argument = input.ConsumeRandomLengthString(200);
  // Stream addresses as they come; paths only within the working folder, so that no
  // file of the system (one that never ends, as under /proc) is read.
  if (!argument.starts_with("http://") && !argument.starts_with("https://")) std::erase(argument, '/');
  const std::string contents = input.ConsumeRemainingBytesAsString();
  const QDir folder(QString::fromStdString(Folder().Path().string()));
  std::ofstream(Folder().Path() / name, std::ios::binary | std::ios::trunc) << contents;

  Check(StationOfArgument(QString::fromUtf8(argument), folder));
  Check(StationOfArgument(QString::fromLatin1(name), folder));
  Check(StationOfArgument(QUrl::fromLocalFile(folder.absoluteFilePath(QString::fromLatin1(name))).toString(), folder));
  return 0;
}
