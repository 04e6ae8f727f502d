/*
 * Wraps an exception caught during a run in a RunError that adds its kind and the step under way,
 * then builds the two-line report from those parts.
 */
#include "splitter/error_report.h"

#include <new>
#include <utility>

#include "platform/fileio/inout_error.h"
#include "splitter/console_texts.h"

namespace quillsplit {

RunError::RunError(std::string kind, std::string step, const std::string& message)
    : std::runtime_error(message), kind_(std::move(kind)), step_(std::move(step)) {}

std::string ErrorKind(const std::exception& error) {
  if (dynamic_cast<const fileio::EFOpenError*>(&error)) return "EFOpenError";
  if (dynamic_cast<const fileio::EInOutError*>(&error)) return "EInOutError";
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "EOutOfMemory";
  return "Exception";
}

void RethrowForStep(std::string step) {
  try {
    throw;
  } catch (const RunError&) {
    // A RunError already names its step, so the innermost step survives when calls are nested.
    throw;
  } catch (const std::exception& error) {
    throw RunError(ErrorKind(error), std::move(step), ErrorMessage(error));
  }
}

std::string FormatErrorReport(std::string_view kind, std::string_view program, std::string_view step,
                              std::string_view message) {
  std::string report = ReportHeadLine(kind, program, step);
  report += ".\n";
  report += message;
  // The empty test has to come first, since back() on an empty string is undefined.
  if (message.empty() || message.back() != '.') report += '.';
  report += '\n';
  return report;
}

}  // namespace quillsplit
