/*
 * Wraps the POSIX calls on files and folders. Closing, writing and syncing return 0 or an errno,
 * so the caller decides what a failure means.
 */
#include "store/folder_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "console/retry.h"

namespace velmora {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    Close();
    Fd_ = other.Fd_;
    // The source gives up its descriptor, so that just one object closes it.
    other.Fd_ = -1;
  }
  return *this;
}

int FileDescriptor::Close() {
  const int result = Fd_ >= 0 ? ::close(Fd_) : 0;
  // Cleared even when the close failed: the number may soon belong to another file, which a second
  // close would hit.
  Fd_ = -1;
  return result == 0 ? 0 : errno;
}

FileDescriptor OpenFolder(int at, const std::string& path) {
  return FileDescriptor(
      Retry([&] { return ::openat(at, path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); }));
}

int WriteEveryByte(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t wrote = Retry([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
    if (wrote < 0) return errno;
    // A write that takes nothing while bytes remain would loop forever, so it counts as a full
    // disk.
    if (wrote == 0) return ENOSPC;
    done += static_cast<std::size_t>(wrote);
  }
  return 0;
}

int SyncFile(int fd) { return Retry([&] { return ::fsync(fd); }) == 0 ? 0 : errno; }

int SyncFolder(int fd) {
  const int error = SyncFile(fd);
  return error == EINVAL || error == ENOTSUP ? 0 : error;
}

std::string FolderOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  // "a/b" gives "a"; "/b" and "b" were answered above with "/" and ".".
  return path.substr(0, slash);
}

}  // namespace velmora
