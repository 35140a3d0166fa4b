// Every system call the data folder makes goes through this one interface,
// so that a test can see the calls in the order they were made (that the
// temporary file is synced before its rename, that the folder is synced
// after it) and not only what came of them. The program uses the real
// calls; tests wrap them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

class SystemCalls {
 public:
  virtual ~SystemCalls() = default;

  // Each as its system call: -1 and errno on failure.
  virtual int OpenAt(int folder, const char* name, int flags, mode_t mode);
  virtual ssize_t Read(int fd, void* buffer, std::size_t size);
  virtual ssize_t Write(int fd, const void* bytes, std::size_t size);
  virtual int Fsync(int fd);
  virtual int Close(int fd);
  virtual int Fstat(int fd, struct stat* info);
  virtual int FstatAt(int folder, const char* name, struct stat* info, int flags);
  virtual int Fchmod(int fd, mode_t mode);
  virtual int RenameAt(int folder, const char* from, const char* to);  // both in `folder`
  virtual int UnlinkAt(int folder, const char* name);
  // The names in the open folder `fd` ("." and ".." left out).
  virtual int ListNames(int fd, std::vector<std::string>& names);
  virtual mode_t Umask(mode_t mask);

  // The calls of the system itself.
  static SystemCalls& Real();
};

}  // namespace velmora
