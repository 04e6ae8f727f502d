#pragma once
// The header block of one HTTP or ICY answer, as the server sent it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillaudio {

struct ResponseHeaders {
  std::vector<std::string> lines;  // status line first, without line ends
  int status = 0;                  // 0 when the status line could not be read
  bool icy = false;                // "ICY 200 OK" instead of "HTTP/x 200 OK"

  // Value of the first header of that name (case-insensitive), blanks trimmed.
  std::optional<std::string> value(std::string_view name) const;
  // Content-Type in lower case, without parameters and blanks ("audio/mpeg").
  std::string media_type() const;
  // The lines as zero-terminated texts closed by an empty one.
  std::string block() const;
};

// Reads "HTTP/1.1 404 Not Found" or "ICY 200 OK"; 0 when it is neither.
int parse_status_code(std::string_view status_line, bool* icy);

}  // namespace quillaudio
