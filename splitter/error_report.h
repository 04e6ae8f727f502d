#pragma once
// The report of an error that ends a Quillsplit run.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillsplit {

// An error that ends the run: the kind of the original error (EInOutError,
// EFOpenError, ...), the step that was under way ("while writing ...") and the
// original message.
class RunError : public std::runtime_error {
 public:
  RunError(std::string kind, std::string step, const std::string& message);
  const std::string& Kind() const noexcept { return kind_; }
  const std::string& Step() const noexcept { return step_; }

 private:
  std::string kind_;
  std::string step_;
};

// The class name under which an exception is reported: EFOpenError, EInOutError,
// EOutOfMemory, or Exception for anything else.
std::string ErrorKind(const std::exception& error);

// Rethrows the exception in flight as a RunError for the given step. Call only from
// inside a catch block.
[[noreturn]] void RethrowForStep(std::string step);

// Two lines, each ended by "\n", in the user's language:
//   Exception <kind> in module <program> <step>.
//   <message>.
// The message gets a full stop only when it lacks one; an empty step is left out.
std::string FormatErrorReport(std::string_view kind, std::string_view program, std::string_view step,
                              std::string_view message);

}  // namespace quillsplit
