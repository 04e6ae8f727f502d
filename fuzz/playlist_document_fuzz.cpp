// favorites.m3u edited in place (catalogue::PlaylistDocument): for any playlist and
// any edit, the stations the edit does not touch keep their bytes and their order,
// an undone removal gives the file back byte for byte, and the edited file reads back
// with as many stations as the document holds.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/playlist_document.h"
#include "catalogue/playlist_reader.h"
#include "fuzz/fuzz_check.h"

using namespace catalogue;

namespace {

std::vector<std::string> StationsOf(const PlaylistDocument& document) {
  std::vector<std::string> stations;
  for (std::size_t i = 0; i < document.StationCount(); ++i) stations.push_back(document.StationBytes(i));
  return stations;
}

// Printable ASCII, which every encoding of a playlist holds: the file keeps its own.
std::u16string AsciiOf(FuzzedDataProvider& input, std::size_t most) {
  std::u16string text;
  for (const char c : input.ConsumeRandomLengthString(most))
    text.push_back(static_cast<char16_t>(0x20 + static_cast<unsigned char>(c) % 0x5F));
  return text;
}

StationEntry EntryOf(FuzzedDataProvider& input) {
  StationEntry entry;
  entry.name = AsciiOf(input, 40);
  entry.address = u"http://" + AsciiOf(input, 60);
  entry.group = AsciiOf(input, 20);
  return entry;
}

// The station's bytes as they were, or with a line end added (a last line that had
// none gets one when a line comes after it; half a UTF-16 character before it goes).
bool Kept(const std::string& before, const std::string& after) {
  if (after == before) return true;
  for (const std::size_t kept : {before.size(), before.size() - before.size() % 2}) {
    if (after.size() > kept && after.size() - kept <= 4 && after.compare(0, kept, before, 0, kept) == 0 &&
        after.find_first_not_of(std::string_view("\r\n\0", 3), kept) == std::string::npos)
      return true;
  }
  return false;
}

bool AllKept(const std::vector<std::string>& before, const std::vector<std::string>& after) {
  if (before.size() != after.size()) return false;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!Kept(before[i], after[i])) return false;
  return true;
}

// The stations as the reader lists them from the document's bytes.
std::size_t ReadBack(const PlaylistDocument& document) {
  return ReadPlaylistText(document.Bytes()).lists.urls.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto edits = input.ConsumeIntegralInRange<int>(1, 4);
  std::vector<std::pair<int, std::size_t>> steps;
  for (int i = 0; i < edits; ++i)
    steps.emplace_back(input.ConsumeIntegralInRange<int>(0, 4), input.ConsumeIntegral<std::uint16_t>());
  const StationEntry entry = EntryOf(input);
  std::optional<PlaylistDocument> document = PlaylistDocument::Parse(input.ConsumeRemainingBytesAsString());
  if (!document) return 0;
  FUZZ_CHECK(ReadBack(*document) == document->StationCount());

  for (const auto& [kind, pick] : steps) {
    const std::vector<std::string> before = StationsOf(*document);
    const std::string bytes = document->Bytes();
    const std::size_t count = before.size();
    if (kind == 0 || count == 0) {
      document->Append(entry);
      std::vector<std::string> after = StationsOf(*document);
      FUZZ_CHECK(after.size() == count + 1);
      after.pop_back();
      FUZZ_CHECK(AllKept(before, after));
      continue;
    }
    const std::size_t i = pick % count;
    switch (kind) {
      case 1: {  // removed, then put back where it stood
        const std::size_t block = document->BlockIndex(i);
        document->Remove(i);
        std::vector<std::string> expected = before;
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
        FUZZ_CHECK(AllKept(expected, StationsOf(*document)));
        PlaylistDocument undone = *document;
        undone.InsertAtBlock(block, before[i]);
        FUZZ_CHECK(undone.Bytes() == bytes);
        break;
      }
      case 2: {  // changed: the others keep their bytes
        const PlaylistReadResult read = ReadPlaylistText(document->StationBytes(i));
        StationEntry old;
        if (!read.lists.urls.empty()) {
          old.name = read.lists.names[0];
          old.address = read.lists.urls[0];
        }
        document->Replace(i, old, entry);
        std::vector<std::string> after = StationsOf(*document);
        FUZZ_CHECK(after.size() == count);
        after[i] = before[i];
        FUZZ_CHECK(AllKept(before, after));
        break;
      }
      case 3: {  // moved
        const std::size_t to = (pick / count) % count;
        document->Move(i, to);
        std::vector<std::string> expected = before;
        const std::string moved = expected[i];
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(to), moved);
        FUZZ_CHECK(AllKept(expected, StationsOf(*document)));
        break;
      }
      default: {  // removed and inserted back by its bytes
        document->Remove(i);
        document->Insert(i, before[i]);
        FUZZ_CHECK(AllKept(before, StationsOf(*document)));
        break;
      }
    }
  }
  FUZZ_CHECK(ReadBack(*document) == document->StationCount());
  return 0;
}
