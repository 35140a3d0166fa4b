// The system calls the history and the plot's output file share: a
// descriptor that closes itself, a write of every byte, and the sync of a
// folder that makes a new name in it durable. Each returns the errno of a
// failure, or 0.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : Fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : Fd_(other.Fd_) { other.Fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { Close(); }

  int Get() const { return Fd_; }
  bool Valid() const { return Fd_ >= 0; }
  // 0, or the errno of a failed close.
  int Close();

 private:
  int Fd_;
};

// A folder opened to be read or synced; never through a symbolic link.
// Relative paths are taken from `at` (AT_FDCWD for the current folder).
FileDescriptor OpenFolder(int at, const std::string& path);

int WriteEveryByte(int fd, std::string_view bytes);
int SyncFile(int fd);
// A file system that cannot sync a folder at all is no failure.
int SyncFolder(int fd);

// The folder a path names: "." for a bare name.
std::string FolderOfPath(const std::string& path);

}  // namespace velmora
