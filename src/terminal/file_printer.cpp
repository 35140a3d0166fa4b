#include "terminal/file_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>

#include "console/pc_charset.h"
#include "console/retry.h"
#include "terminal/write_all.h"

namespace velmora {
namespace {

constexpr const char* kSpoolerName = "lp";
constexpr char kFormFeed = '\f';
constexpr std::string_view kLineEnd = "\r\n";

// The printer file for appending, only when it is a regular file of the
// folder. No link is followed, so nothing outside the folder is written;
// the open does not wait (a FIFO without a reader would hold it for good),
// and the file type is checked on what was opened, not on the name.
int OpenPrinterFile(const std::string& path) {
  int fd = Retry([&] {
    return open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0666);
  });
  if (fd < 0) FatalError(PrinterErrorKind(errno));
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    FatalError(ErrorKind::DeviceFault);
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    int error = errno;
    close(fd);
    FatalError(PrinterErrorKind(error));
  }
  return fd;
}

// The job as a file with no name, for the spooler's standard input: it can
// read it at its own pace and we never block on a pipe.
int JobFile(std::string_view job) {
  int fd = memfd_create("velmora-print-job", MFD_CLOEXEC);
  if (fd < 0) return -1;
  if (!WriteAll(fd, job) || lseek(fd, 0, SEEK_SET) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Runs in the spooler's process, between fork and exec. The title is an
// argument of its own after -t, so whatever it holds (a leading "-"
// included) is taken as the title, never as an option; no shell sees it.
[[noreturn]] void ExecSpooler(const std::string& spooler, const std::string& title, int job_fd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  setsid();  // the print goes on when the terminal hangs up
  int null_fd = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (dup2(job_fd, STDIN_FILENO) < 0 || null_fd < 0 || dup2(null_fd, STDOUT_FILENO) < 0 ||
      dup2(null_fd, STDERR_FILENO) < 0) {
    _exit(127);
  }
  char name[] = "lp";
  char title_option[] = "-t";
  char* const argv[] = {name, title_option, const_cast<char*>(title.c_str()), nullptr};
  execv(spooler.c_str(), argv);
  _exit(127);
}

// Starts the spooler detached (a child that forks it and ends at once), so
// the program neither waits for the print nor leaves a zombie behind.
void StartSpooler(const std::string& spooler, const std::string& title, int job_fd) {
  pid_t child = fork();
  if (child < 0) return;
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) ExecSpooler(spooler, title, job_fd);
    _exit(0);
  }
  Retry([&] { return waitpid(child, nullptr, 0); });
}

}  // namespace

FilePrinter::FilePrinter(std::string folder, std::string file_name, std::string search_path)
    : Folder_(std::move(folder)), FileName_(std::move(file_name)), SearchPath_(std::move(search_path)) {}

std::string FilePrinter::FilePath() const { return Folder_ + "/" + FileName_; }

void FilePrinter::Send(std::string_view bytes) {
  const std::string text = PrinterText(bytes);
  int fd = OpenPrinterFile(FilePath());
  if (!WriteAll(fd, text) || fsync(fd) != 0) {
    int error = errno;
    close(fd);
    FatalError(PrinterErrorKind(error));
  }
  if (close(fd) != 0) FatalError(PrinterErrorKind(errno));
  Job_.append(text);
}

void FilePrinter::EndJob(std::string_view title) {
  const std::string job = std::exchange(Job_, {});
  const std::string_view pages = SpooledPart(job);
  if (pages.empty()) return;
  std::optional<std::string> spooler = FindSpooler(SearchPath_);
  if (!spooler) return;
  int job_fd = JobFile(pages);
  if (job_fd < 0) return;
  StartSpooler(*spooler, PcTextToUtf8(title.empty() ? kPrintJobTitle : title), job_fd);
  close(job_fd);
}

std::string PrinterText(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (char byte : bytes) {
    if (byte == kFormFeed || byte == '\r' || byte == '\n') {
      text += byte;
    } else {
      AppendUtf8(text, PcCharToUnicode(static_cast<std::uint8_t>(byte)));
    }
  }
  return text;
}

std::string_view SpooledPart(std::string_view job) {
  std::string_view pages = job;
  if (pages.ends_with(kLineEnd)) pages.remove_suffix(kLineEnd.size());
  if (!pages.ends_with(kFormFeed)) return job;
  pages.remove_suffix(1);
  return pages;
}

ErrorKind PrinterErrorKind(int errno_value) {
  switch (errno_value) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorKind::OutOfPaper;
    case EAGAIN:
    case ETIMEDOUT: return ErrorKind::DeviceTimeout;
    case EIO: return ErrorKind::DeviceIoError;
    default: return ErrorKind::DeviceFault;
  }
}

std::optional<std::string> FindSpooler(std::string_view search_path) {
  for (;;) {
    std::size_t colon = search_path.find(':');
    std::string_view folder = search_path.substr(0, colon);
    if (!folder.empty() && folder[0] == '/') {
      std::string candidate = std::string(folder) + "/" + kSpoolerName;
      struct stat info {};
      if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(candidate.c_str(), X_OK) == 0) {
        return candidate;
      }
    }
    if (colon == std::string_view::npos) break;
    search_path.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

}  // namespace velmora
