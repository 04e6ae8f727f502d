/*
 * Turns raw header lines into the status and fields of an answer. HeaderReader takes a status
 * line, collects lines up to a blank one, and then decides whether another answer follows, reading
 * is complete or it has failed. Each new status line discards the answer before it, so headers()
 * shows only the latest.
 */
#include "platform/audio/net/response_headers.h"

#include "platform/audio/base/ascii_text.h"

namespace quillaudio {

int parse_status_code(std::string_view line, bool* icy) {
  *icy = false;
  if (line.starts_with("ICY ")) {
    *icy = true;
  } else if (!line.starts_with("HTTP/")) {
    return 0;
  }
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return 0;
  const std::string_view rest = trim(line.substr(space + 1));
  // A fourth character must be a blank, so "HTTP/1.1 2000" is refused rather than read as 200.
  if (rest.size() < 3 || (rest.size() > 3 && rest[3] != ' ' && rest[3] != '\t')) return 0;
  int code = 0;
  for (const char c : rest.substr(0, 3)) {
    if (c < '0' || c > '9') return 0;
    code = code * 10 + (c - '0');
  }
  // The first digit is the class of the answer: there is no class 0.
  return code >= 100 ? code : 0;
}

HeaderReader::Step HeaderReader::line(std::string_view line) {
  if (final_) return Step::More;
  // The count is not reset between answers: the limit covers a whole chain of redirects, line ends
  // included.
  bytes_ += line.size();
  if (bytes_ > kMaxHeaderBytes) return Step::Failed;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (status_expected_) {
    headers_ = ResponseHeaders{};
    headers_.status = parse_status_code(line, &headers_.icy);
    if (headers_.status == 0) return Step::Failed;
    headers_.lines.emplace_back(line);
    status_expected_ = false;
    return Step::More;
  }
  if (line.empty()) return blank_line();
  headers_.lines.emplace_back(line);
  return Step::More;
}

// The blank line that closes one answer's headers.
HeaderReader::Step HeaderReader::blank_line() {
  const int status = headers_.status;
  status_expected_ = true;
  if (status >= 100 && status < 200) return Step::More;
  if (status >= 300 && status < 400 && headers_.value("Location")) return Step::More;  // curl follows it
  // A 3xx without a Location, such as a 304, also ends here, since there is nothing to follow.
  if (status < 200 || status >= 300) return Step::Failed;
  final_ = true;
  return Step::Final;
}

std::optional<std::string> ResponseHeaders::value(std::string_view name) const {
  for (size_t i = 1; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    if (ascii_iequals(trim(line.substr(0, colon)), name)) return std::string(trim(line.substr(colon + 1)));
  }
  return std::nullopt;
}

std::string ResponseHeaders::media_type() const {
  std::string type = value("Content-Type").value_or("");
  // Without a semicolon find gives npos, and substr then keeps the whole value.
  type = type.substr(0, type.find(';'));
  std::string out;
  for (char c : type)
    if (c != ' ' && c != '\t') out.push_back(ascii_lower(c));
  return out;
}

std::string ResponseHeaders::block() const {
  std::string out;
  for (const std::string& line : lines) {
    out += line;
    out.push_back('\0');
  }
  // Lines "A" and "B" give A, zero, B, zero, zero: the extra zero is the empty text that marks the
  // end.
  out.push_back('\0');
  return out;
}

}  // namespace quillaudio
