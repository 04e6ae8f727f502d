/*
 * Finds the format module for a plug-in path by comparing its lower-cased last component with four
 * fixed names.
 */
#include "platform/audio/base/format_registry.h"

#include <string>

#include "platform/audio/base/ascii_text.h"

namespace quillaudio {

std::optional<FormatModule> module_for_plugin(std::string_view file_name) {
  const size_t slash = file_name.find_last_of("/\\");
  // The last separator of either kind counts: "a/b\BASSFLAC.dll" leaves "BASSFLAC.dll", "plugins/"
  // leaves nothing and ends in nullopt.
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  const std::string name = ascii_lower(file_name);
  if (name == "bass_aac.dll") return FormatModule::Aac;
  if (name == "bass_opus.dll") return FormatModule::Opus;
  if (name == "bassflac.dll") return FormatModule::Flac;
  if (name == "basshls.dll") return FormatModule::Hls;
  return std::nullopt;
}

}  // namespace quillaudio
