// The playlist read as a stream gives exactly the lines of the whole-file rules,
// wherever the blocks it reads happen to cut the file.

#include "catalogue/playlist_stream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "catalogue/playlist_lines.h"
#include "platform/fileio/inout_error.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_playlists.h"

namespace {

using catalogue::PlaylistLineStream;
using Lines = std::vector<std::u16string>;

// An empty line still comes back as a value; only the end of the file ends the loop. Small values
// of blockBytes move the cuts into the middle of breaks and characters.
Lines ReadAll(const std::filesystem::path& path, std::size_t blockBytes) {
  PlaylistLineStream stream(path, blockBytes);
  Lines lines;
  while (auto line = stream.Next()) lines.push_back(std::move(*line));
  return lines;
}

// Breaks, marks, code pages and odd UTF-16 lengths at the edges of small blocks.
const std::vector<std::string> kTexts = {
    "",
    "\r",
    "\r\n",
    "\n\r",
    "a",
    "\xEF\xBB\xBF",
    "\xEF\xBB",
    "\xFF\xFE",
    "\xFE\xFF",
    "a\r\nbb\rccc\nd\r\r\n\n",
    "abc\r\ndef\r\nghi\r",
    "#EXTM3U\n#EXTINF:-1,\xD0\x96\xD0\x96\xD0\x96\nhttp://a.example/\xE4\xB8\xAD\n",
    "#EXTM3U\n\xD0\x96\xD0\x96\xD0\x96\xD0\x96\nCaf\xE9\r\n\xD0\x96",
    "\xEF\xBB\xBF\xE2\x82\r\nx\xF0\n\xF0\x9F\x8E\xB5\xF0\x9F",
    std::string("\xFF\xFE#\0\r\0\n\0\x16\x04\r\0\r\0\n\0z", 18),
    std::string("\xFE\xFF\0#\0\r\0\r\0\n\xD8\x3C\xDF\xB5\0\n", 16),
    std::string(1000, 'x') + "\r" + std::string(999, 'y') + "\r\n",
};

TEST(PlaylistLineStream, GivesTheWholeFileLinesForEveryBlockSize) {
  test_support::TempDir dir;
  std::vector<std::string> texts = kTexts;
  for (const char* name : {"odd_bom_cjk_extinf0.m3u", "simple_large_tr_crlf.m3u", "mixed_tagged_simple_ru.m3u"}) {
    texts.push_back(test_support::ReadTestPlaylist(name));
  }
  for (std::size_t t = 0; t < texts.size(); ++t) {
    const std::filesystem::path file = dir.Path() / ("list" + std::to_string(t));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadAll opens it.
    std::ofstream(file, std::ios::binary) << texts[t];
    const Lines expected = catalogue::SplitPlaylistText(texts[t]);
    // With blocks of 4 the text abc, CR, LF, def is cut between CR and LF, which must still count
    // as one break. The odd sizes 5 and 7 also split UTF-16 units, and 65536 takes each text of
    // kTexts in one block, the longest being 2002 bytes.
    for (std::size_t block : {4, 5, 7, 64, 65536}) {
      EXPECT_EQ(ReadAll(file, block), expected) << "text " << t << ", blocks of " << block;
    }
  }
}

// A pipe cannot be rewound, yet the E9 in the second line decides the code page for the lines
// before it as well. The text therefore has to be kept while it is being examined.
TEST(PlaylistLineStream, ReadsAPipeWhole) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const std::string text = "#EXTM3U\n#EXTINF:-1,Caf\xE9\nhttp://a.example/\n";
  // The writer closes its end when done, because the reader sees the end of the file only once no
  // write end is open.
  std::thread writer([&] {
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
  });
  const Lines lines = ReadAll("/dev/fd/" + std::to_string(ends[0]), 4);
  // The thread uses text and ends by reference, so it has to finish before the read end is closed
  // and the locals go away.
  writer.join();
  ::close(ends[0]);
  EXPECT_EQ(lines, catalogue::SplitPlaylistText(text));
}

TEST(PlaylistLineStream, MissingFileAndFolderCannotBeOpened) {
  test_support::TempDir dir;
  EXPECT_THROW(PlaylistLineStream(dir.Path() / "missing.m3u"), fileio::EFOpenError);
  // Both failures come from the constructor, before a line is asked for. A folder needs its own
  // row because Linux lets a directory be opened for reading and fails only at the read.
  EXPECT_THROW(PlaylistLineStream(dir.Path()), fileio::EFOpenError);
}

}  // namespace
