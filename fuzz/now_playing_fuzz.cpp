// The texts a station sends that become labels: the title from ICY metadata, Ogg
// comments or an HLS "#EXTINF:" text, the station's name and the response headers.
// Input: the metadata and EXTINF texts on the first two lines, then the comment or
// header block (zero-terminated lines); the last byte says which tags exist.

#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz/fuzz_check.h"
#include "platform/audio/include/station_text.h"
#include "platform/codepage/codepage.h"
#include "player/playback/status_text.h"
#include "player/playback/stream_titles.h"

using namespace playback;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto present = input.ConsumeIntegral<std::uint8_t>();
  const std::string rest = input.ConsumeRemainingBytesAsString();
  std::string_view fields = rest;
  const std::string metadata(fuzz::TakeField(fields));
  const std::string extinf(fuzz::TakeField(fields));
  // The library closes every block with an empty line; one more zero ends a last line
  // the input left open.
  const std::string block = std::string(fields) + std::string(2, '\0');

  const std::vector<std::u16string> titles =
      TitlesFromTags((present & 1) ? metadata.c_str() : nullptr, (present & 2) ? block.c_str() : nullptr,
                     (present & 4) ? extinf.c_str() : nullptr);
  FUZZ_CHECK(titles.size() <= 2);

  const std::vector<std::string_view> lines = BlockLines(block.c_str());
  FUZZ_CHECK(codepage::IsValidUtf8(quillaudio::title_of_ogg_comments(block)));
  FUZZ_CHECK(ReportsFromHeaders(block.c_str()).size() <= lines.size());

  const std::u16string name = StationNameText(metadata);
  FUZZ_CHECK(name.size() <= metadata.size());
  return 0;
}
