// The one way the program ends early. Thrown wherever an error meets it and
// caught once at the top, which draws the report and ends with status 0.
#pragma once

#include <stdexcept>
#include <string>

namespace velmora {

enum class ErrorKind {
  FileNotFound,
  InputPastEnd,
  PathNotFound,
  BadFileName,
  PermissionDenied,
  TooManyFiles,
  DiskFull,
  DiskNotReady,
  DeviceIoError,
  DeviceTimeout,
  DeviceFault,
  OutOfPaper,
  IllegalFunctionCall,
  Overflow,
  DivisionByZero,
  OutOfMemory,
};

// The report's first line names the error, e.g. "File not found".
const char* ErrorMessage(ErrorKind kind);
// The message for a failed system call on a file, from its errno.
ErrorKind FileErrorKind(int errno_value);

struct ProgramEnd : std::runtime_error {
  enum class Why { Fatal, Break, Terminated };
  ProgramEnd(Why reason, const std::string& message) : std::runtime_error(message), Reason(reason) {}
  Why Reason;
};

[[noreturn]] void FatalError(ErrorKind kind);
// A fatal error with a message of its own (a damaged data file, say).
[[noreturn]] void FatalError(const std::string& message);

}  // namespace velmora
