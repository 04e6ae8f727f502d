#pragma once
// The rows of the fault table: one way a station goes wrong each, with how the audio
// library ends it and within how long. The library's table test runs every row; the
// window test shows a chosen few to the user through the player.

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace faults {

using namespace std::chrono_literals;

enum class Expect {
  OpenFails,  // the open fails with the row's code
  Plays,      // the stream opens, plays and is still playing a while later
  Ends,       // the stream opens, plays and ends (END)
};

// A path on the plain station that must have been asked at most `most` times by the
// row's stream, and at least once.
struct RequestLimit {
  std::string path;
  int most;
};

struct FaultRow {
  std::string name;
  // The station's address; asked once the fault stations run.
  std::function<std::string()> address;
  Expect expect;
  int code;  // OpenFails: the open's error code
  // From the row's start to its open failing, its playing or its end. Bounds catch
  // hangs, not slowness: they hold on a loaded machine and under AddressSanitizer.
  std::chrono::seconds bound;
  std::vector<RequestLimit> requests = {};
  // The last META text reported, when the row says; "" for none ever.
  std::optional<std::string> meta = std::nullopt;
  int minOggChanges = 0;
  // Played alone for this long after it starts, with no stall allowed.
  std::chrono::seconds steadyFor{0};
  // The buffer option its stream is made with (BASS_CONFIG_BUFFER); 0 leaves the
  // library's default. Only for rows played alone: the option is the library's.
  int bufferMs = 0;

  FaultRow asks(std::string path, int most) &&;
  FaultRow withMeta(std::string text) &&;
  FaultRow oggChanges(int least) &&;
  FaultRow withSteadyFor(std::chrono::seconds seconds) &&;
  // Played alone for this long with the player's own buffer option (5 s).
  FaultRow steadyWithPlayerBuffer(std::chrono::seconds seconds) &&;
};

void PrintTo(const FaultRow& row, std::ostream* os);

// Every row, in the order of the table.
std::vector<FaultRow> Rows();
// The row of that name; throws when there is none.
FaultRow Row(const std::string& name);

// Writes the Ogg files that rows play into the plain station (/files/, /paced/).
void AddOggFiles();

}  // namespace faults
