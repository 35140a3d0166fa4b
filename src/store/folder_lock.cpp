// flock, not fcntl record locks: an flock belongs to the open file, so no
// other descriptor the program opens and closes on the folder can drop it
// by accident, and it goes when the last descriptor goes.
#include "store/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/retry.h"

namespace velmora {
namespace {

constexpr mode_t kLockFileMode = 0644;

}  // namespace

std::optional<FolderLock> FolderLock::Take(const std::string& folder, std::string& error, bool* busy) {
  bool interrupted = false;
  return Lock(folder, false, error, interrupted, busy);
}

std::optional<FolderLock> FolderLock::TakeWaiting(const std::string& folder, std::string& error, bool& interrupted) {
  return Lock(folder, true, error, interrupted, nullptr);
}

std::optional<FolderLock> FolderLock::Lock(const std::string& folder, bool wait, std::string& error,
                                           bool& interrupted, bool* busy) {
  interrupted = false;
  const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + std::string(kLockName);
  // O_NOFOLLOW: a link planted under the lock's name is never followed to
  // create or open a file elsewhere.
  const int fd = Retry([&] { return ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kLockFileMode); });
  if (fd < 0) {
    error = "cannot make the lock file " + std::string(kLockName) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // A waiting flock is not retried on EINTR: the signal is how a wait ends.
  const int locked = wait ? ::flock(fd, LOCK_EX) : Retry([&] { return ::flock(fd, LOCK_EX | LOCK_NB); });
  if (locked != 0) {
    const int cause = errno;
    ::close(fd);
    interrupted = wait && cause == EINTR;
    if (interrupted) return std::nullopt;
    if (busy != nullptr) *busy = cause == EWOULDBLOCK;
    error = cause == EWOULDBLOCK ? std::string("the data folder is in use by another copy of VELMORA")
                                 : "cannot lock the data folder: " + std::string(std::strerror(cause));
    return std::nullopt;
  }
  return FolderLock(fd);
}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (Fd_ >= 0) ::close(Fd_);
    Fd_ = other.Fd_;
    other.Fd_ = -1;
  }
  return *this;
}

FolderLock::~FolderLock() {
  // The lock file itself stays: removing it would let a third copy lock a
  // new file of the same name while a second still holds the old one.
  if (Fd_ >= 0) ::close(Fd_);
}

}  // namespace velmora
