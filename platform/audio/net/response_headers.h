#pragma once
// The header block of one HTTP or ICY answer, as the server sent it.

#include <cstddef>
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

// Reads "HTTP/1.1 404 Not Found" or "ICY 200 OK": the code is three digits (100 to
// 999) followed by a blank or the end of the line. 0 when the line is no status line.
int parse_status_code(std::string_view status_line, bool* icy);

// Reads the header lines curl passes for one transfer: those of interim answers (1xx)
// and of redirects it follows come first, then the final answer's. A line that should
// be a status line and is not one makes the answer malformed.
// Owned by one transfer on its thread; no lock.
class HeaderReader {
 public:
  // More: go on. Final: the final answer's headers are complete, with status 2xx.
  // Failed: a malformed or refused answer (status not 2xx, headers too long); the
  // open fails with FILEOPEN.
  enum class Step { More, Final, Failed };

  // One line as curl passes it, line end included. Lines after Final (trailers of a
  // chunked body) change nothing.
  Step line(std::string_view line);
  // The answer read so far; the final one once line() gave Final.
  const ResponseHeaders& headers() const { return headers_; }

  static constexpr size_t kMaxHeaderBytes = 64 * 1024;

 private:
  Step blank_line();

  ResponseHeaders headers_;
  size_t bytes_ = 0;
  bool status_expected_ = true;
  bool final_ = false;
};

}  // namespace quillaudio
