/*
 * Strips the folder from a plug-in path, lower-cases the rest and matches it whole against four
 * names.
 */
#include "platform/audio/decode/format_registry.h"

#include <cctype>
#include <string>

namespace quillaudio {

std::optional<FormatModule> module_for_plugin(std::string_view file_name) {
  const size_t slash = file_name.find_last_of("/\\");
  if (slash != std::string_view::npos) file_name.remove_prefix(slash + 1);
  std::string name;
  // std::tolower is undefined for negative values other than EOF, which a non-ASCII char can be,
  // hence the unsigned char cast.
  for (char c : file_name) name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  if (name == "bass_aac.dll") return FormatModule::Aac;
  if (name == "bass_opus.dll") return FormatModule::Opus;
  if (name == "bassflac.dll") return FormatModule::Flac;
  if (name == "basshls.dll") return FormatModule::Hls;
  return std::nullopt;
}

}  // namespace quillaudio
