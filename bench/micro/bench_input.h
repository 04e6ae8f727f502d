#pragma once
// The inputs the micro-benchmarks share: the large playlist micro/run generates.

#include <string>
#include <vector>

namespace bench {

// The bytes of the playlist named by QUILLON_MICRO_PLAYLIST, read once; empty when
// the variable is unset or the file cannot be read (see PlaylistProblem).
const std::string& PlaylistBytes();

// Why PlaylistBytes() is empty, for the benchmark to report instead of a figure.
const std::string& PlaylistProblem();

// The raw title of every "#EXTINF:" line of that playlist, as the list's name filter
// receives them.
const std::vector<std::u16string>& PlaylistTitles();

}  // namespace bench
