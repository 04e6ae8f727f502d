#pragma once
// Which format modules are switched on. MP3 and Ogg Vorbis are always on; the
// others come on when the player loads the plug-in that stands for them.

#include <array>
#include <atomic>
#include <optional>
#include <string_view>

namespace quillaudio {

enum class FormatModule { Core = 0, Aac = 1, Opus = 2, Flac = 3, Hls = 4 };
inline constexpr int kFormatModules = 5;

// The module a plug-in file name stands for ("bass_aac.dll" in any folder or case).
std::optional<FormatModule> module_for_plugin(std::string_view file_name);

class FormatRegistry {
 public:
  FormatRegistry() { enabled_[0] = true; }
  void enable(FormatModule module) { enabled_[static_cast<int>(module)] = true; }
  bool enabled(FormatModule module) const { return enabled_[static_cast<int>(module)]; }

 private:
  // Written by any caller of BASS_PluginLoad, read by decode threads.
  std::array<std::atomic<bool>, kFormatModules> enabled_{};
};

}  // namespace quillaudio
