/*
 * Passes each call straight to the operating system and hands back its result with errno as it was
 * left. Nothing is retried here: a short read or write, or an interrupted call, is the caller's to
 * handle. ListNames alone does more, gathering a whole folder from several kernel reads.
 */
#include "store/system_calls.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace velmora {

int SystemCalls::OpenAt(int folder, const char* name, int flags, mode_t mode) {
  return ::openat(folder, name, flags, mode);
}
ssize_t SystemCalls::Read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t SystemCalls::Write(int fd, const void* bytes, std::size_t size) { return ::write(fd, bytes, size); }
int SystemCalls::Fsync(int fd) { return ::fsync(fd); }
int SystemCalls::Close(int fd) { return ::close(fd); }
int SystemCalls::Fstat(int fd, struct stat* info) { return ::fstat(fd, info); }
int SystemCalls::FstatAt(int folder, const char* name, struct stat* info, int flags) {
  return ::fstatat(folder, name, info, flags);
}
int SystemCalls::Fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }
int SystemCalls::RenameAt(int folder, const char* from, const char* to) { return ::renameat(folder, from, folder, to); }
int SystemCalls::UnlinkAt(int folder, const char* name) { return ::unlinkat(folder, name, 0); }
mode_t SystemCalls::Umask(mode_t mask) { return ::umask(mask); }

// Appends to `names` without clearing it, and starts at the descriptor's current position. After a
// failure the names gathered so far remain.
int SystemCalls::ListNames(int fd, std::vector<std::string>& names) {
  alignas(dirent64) char buffer[8192];
  for (;;) {
    const ssize_t got = ::getdents64(fd, buffer, sizeof buffer);
    if (got < 0) return -1;
    if (got == 0) return 0;
    for (ssize_t at = 0; at < got;) {
      dirent64 entry;
      // Records vary in length, so only the fixed part before the name is copied; a whole dirent64
      // could reach past the end of the buffer.
      std::memcpy(&entry, buffer + at, offsetof(dirent64, d_name));
      const char* name = buffer + at + offsetof(dirent64, d_name);
      if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) names.emplace_back(name);
      at += entry.d_reclen;
    }
  }
}

SystemCalls& SystemCalls::Real() {
  static SystemCalls calls;
  return calls;
}

}  // namespace velmora
