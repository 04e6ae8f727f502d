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

constexpr std::u16string_view kGroupAttribute = u"group-title=\"";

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
  UniqueCode code(
      pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED, 0, &error, &offset, nullptr));
  if (!code) throw std::logic_error("playlist pattern does not compile");
  // Machine code matches several times faster. Where the library has no JIT or the
  // system refuses executable memory, the interpreter gives the same matches, so a
  // refusal is no error.
  pcre2_jit_compile(code.get(), PCRE2_JIT_COMPLETE);
  return code;
}

UniqueMatchData CreateMatchData(const pcre2_code* code) {
  UniqueMatchData data(pcre2_match_data_create_from_pattern(code, nullptr));
  if (!data) throw std::bad_alloc();
  return data;
}

// Group 1 of the first non-empty match of code in line.
std::optional<std::u16string_view> FirstGroup(const pcre2_code* code, pcre2_match_data* data,
                                              std::u16string_view line) {
  const auto subject = reinterpret_cast<PCRE2_SPTR>(line.data());
  int rc = pcre2_match(code, subject, line.size(), 0, PCRE2_NOTEMPTY, data, nullptr);
  // The machine code has limits of its own (its stack): a line that reaches one is
  // matched again by the interpreter, so every line reads as it would without JIT.
  if (rc < 0 && rc != PCRE2_ERROR_NOMATCH) {
    rc = pcre2_match(code, subject, line.size(), 0, PCRE2_NOTEMPTY | PCRE2_NO_JIT, data, nullptr);
  }
  if (rc < 2) return std::nullopt;
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
  return line.substr(ovector[2], ovector[3] - ovector[2]);
}

}  // namespace

std::optional<std::u16string_view> FindTitle(std::u16string_view line) {
  // Shared by every thread: built once on first use, only read afterwards; no lock.
  static const UniqueCode code = Compile(kTitlePattern);
  // Owned by the calling thread, reused for each of its lines; no lock.
  thread_local const UniqueMatchData data = CreateMatchData(code.get());
  return FirstGroup(code.get(), data.get(), line);
}

std::optional<std::u16string> MatchTitle(std::u16string_view line) {
  const auto title = FindTitle(line);
  if (!title) return std::nullopt;
  return std::u16string(*title);
}

// The first group-title=" after which a value of at least one character closes with a
// quote; an empty or unclosed value is passed over for the next attribute.
std::optional<std::u16string> MatchGroup(std::u16string_view line) {
  for (std::size_t at = line.find(kGroupAttribute); at != std::u16string_view::npos;
       at = line.find(kGroupAttribute, at + 1)) {
    const std::size_t value = at + kGroupAttribute.size();
    const std::size_t close = line.find(u'"', value);
    // Without a closing quote here, no later attribute has one either.
    if (close == std::u16string_view::npos) return std::nullopt;
    if (close > value) return std::u16string(line.substr(value, close - value));
  }
  return std::nullopt;
}

}  // namespace catalogue
