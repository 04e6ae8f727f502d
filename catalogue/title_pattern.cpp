#define PCRE2_CODE_UNIT_WIDTH 16
#include "catalogue/title_pattern.h"

#include <pcre2.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace catalogue {
namespace {

// The title follows the first comma that stands outside a double-quoted attribute
// value, so `group-title="Jazz, Blues",Station` names "Station". When a quote opens
// and never closes before the end of the line, no comma stands outside, and the first
// comma of the line starts the title instead. Every quantifier is possessive: each
// line has one way to split into attributes, so nothing is gained by backtracking.
constexpr char16_t kTitlePattern[] =
    u"#EXTINF:"
    u"(?:(?:[^,\"]++|\"[^\"]*+\")++"
    u"|(?=(?:[^,\"]++|\"[^\"]*+\")*+\"[^\"]*+\\z)[^,]++)"
    u",([^\"]+)";

constexpr char16_t kGroupPattern[] = u"group-title=\"([^\"]+)\"";

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using UniqueCode = std::unique_ptr<pcre2_code, CodeDeleter>;
using UniqueMatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

// Lines are matched code unit by code unit, without UTF mode, so a lone surrogate in
// a playlist line is just another character and never an error.
UniqueCode Compile(const char16_t* pattern) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  UniqueCode code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error,
                                &offset, nullptr));
  if (!code) throw std::logic_error("playlist pattern does not compile");
  return code;
}

// Group 1 of the first non-empty match of code in line.
std::optional<std::u16string> FirstGroup(const pcre2_code* code, std::u16string_view line) {
  UniqueMatchData data(pcre2_match_data_create_from_pattern(code, nullptr));
  if (!data) throw std::bad_alloc();
  const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(line.data()), line.size(), 0,
                             PCRE2_NOTEMPTY, data.get(), nullptr);
  if (rc < 2) return std::nullopt;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
  return std::u16string(line.substr(ovector[2], ovector[3] - ovector[2]));
}

}  // namespace

// Both compiled patterns are built once, on first use, and only read afterwards;
// matching allocates its own match data, so any thread may call these.
std::optional<std::u16string> MatchTitle(std::u16string_view line) {
  static const UniqueCode code = Compile(kTitlePattern);
  return FirstGroup(code.get(), line);
}

std::optional<std::u16string> MatchGroup(std::u16string_view line) {
  static const UniqueCode code = Compile(kGroupPattern);
  return FirstGroup(code.get(), line);
}

}  // namespace catalogue
