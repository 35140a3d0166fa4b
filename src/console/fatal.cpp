/*
 * Turns the errno of a failed file call into an error kind, a kind into its fixed report text, and
 * a kind or a ready message into a thrown ProgramEnd. An errno goes through FileErrorKind first;
 * FatalError then looks up the text with ErrorMessage. Both lookups have a fallback, so an unknown
 * value still gives a report.
 */
#include "console/fatal.h"

#include <cerrno>

namespace velmora {

const char* ErrorMessage(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::FileNotFound: return "File not found";
    case ErrorKind::InputPastEnd: return "Input past end of file";
    case ErrorKind::PathNotFound: return "Path not found";
    case ErrorKind::BadFileName: return "Bad file name";
    case ErrorKind::PermissionDenied: return "Permission denied";
    case ErrorKind::TooManyFiles: return "Too many files";
    case ErrorKind::DiskFull: return "Disk full";
    case ErrorKind::DiskNotReady: return "Disk not ready";
    case ErrorKind::DeviceIoError: return "Device I/O error";
    case ErrorKind::DeviceTimeout: return "Device timeout";
    case ErrorKind::DeviceFault: return "Device fault";
    case ErrorKind::OutOfPaper: return "Out of paper";
    case ErrorKind::IllegalFunctionCall: return "Illegal function call";
    case ErrorKind::Overflow: return "Overflow";
    case ErrorKind::DivisionByZero: return "Division by zero";
    case ErrorKind::OutOfMemory: return "Out of memory";
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler can
  // warn when a new kind lacks its text.
  return "Device I/O error";
}

ErrorKind FileErrorKind(int errno_value) {
  switch (errno_value) {
    case ENOENT: return ErrorKind::FileNotFound;
    case ENOTDIR: return ErrorKind::PathNotFound;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return ErrorKind::BadFileName;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return ErrorKind::PermissionDenied;
    case EMFILE:
    case ENFILE: return ErrorKind::TooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorKind::DiskFull;
    case ENODEV:
    case ENXIO: return ErrorKind::DiskNotReady;
    case ENOMEM: return ErrorKind::OutOfMemory;
    default: return ErrorKind::DeviceIoError;
  }
}

void FatalError(ErrorKind kind) { throw ProgramEnd(ProgramEnd::Why::Fatal, ErrorMessage(kind)); }

// The exception keeps its own copy of the text, so the message may be a temporary.
void FatalError(const std::string& message) { throw ProgramEnd(ProgramEnd::Why::Fatal, message); }

}  // namespace velmora
