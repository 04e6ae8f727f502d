// The header lines of HTTP and ICY answers, one input line per line as curl passes
// them (line end included): the reader that follows interim answers and redirects to
// the final one, the status line and the header values the engine asks for.

#include <algorithm>

#include "fuzz/fuzz_check.h"
#include "platform/audio/net/response_headers.h"

using namespace quillaudio;

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

void CheckValue(const ResponseHeaders& headers, std::string_view name) {
  const std::optional<std::string> value = headers.value(name);
  if (value && !value->empty()) FUZZ_CHECK(!IsBlank(value->front()) && !IsBlank(value->back()));
}

void CheckHeaders(const ResponseHeaders& headers) {
  for (const std::string_view name : {"Content-Type", "icy-metaint", "icy-name", "icy-br", "Location"}) {
    CheckValue(headers, name);
  }
  if (headers.lines.size() > 1) CheckValue(headers, headers.lines[1].substr(0, headers.lines[1].find(':')));
  for (const std::string& line : headers.lines) FUZZ_CHECK(!line.ends_with('\r') && !line.ends_with('\n'));

  const std::string type = headers.media_type();
  FUZZ_CHECK(
      std::none_of(type.begin(), type.end(), [](char c) { return IsBlank(c) || c == ';' || (c >= 'A' && c <= 'Z'); }));

  std::size_t expected = 1;
  for (const std::string& line : headers.lines) expected += line.size() + 1;
  const std::string block = headers.block();
  FUZZ_CHECK(block.size() == expected && block.back() == '\0');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text = fuzz::Text(data, size);

  bool icy = false;
  const int status = parse_status_code(text.substr(0, text.find_first_of("\r\n")), &icy);
  // A status is the three digits of a code, or 0 when the line carries none.
  FUZZ_CHECK(status == 0 || (status >= 100 && status <= 999));
  if (icy) FUZZ_CHECK(text.starts_with("ICY "));

  HeaderReader reader;
  HeaderReader::Step step = HeaderReader::Step::More;
  while (!text.empty() && step == HeaderReader::Step::More) {
    const std::size_t end = text.find('\n');
    const std::size_t length = end == std::string_view::npos ? text.size() : end + 1;
    step = reader.line(text.substr(0, length));
    text.remove_prefix(length);
  }
  CheckHeaders(reader.headers());
  if (step != HeaderReader::Step::Final) return 0;

  // The final answer is a success, and what comes after its headers changes nothing.
  FUZZ_CHECK(reader.headers().status >= 200 && reader.headers().status <= 299);
  const std::vector<std::string> lines = reader.headers().lines;
  FUZZ_CHECK(reader.line(text) == HeaderReader::Step::More);
  FUZZ_CHECK(reader.headers().lines == lines);
  return 0;
}
