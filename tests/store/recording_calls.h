// The real system calls, each one noted as it is made, in a form a test can
// compare: "open folder", "create T1", "write T1", "fsync T1", "close T1",
// "rename T1 DATA", "fsync folder", ... Temporary files are named T1, T2,
// ... in the order they are first met, since their real names are drawn at
// random; the intent file keeps its own name. A call can also be made to
// fail, by the text it is noted as.
#pragma once

#include <fcntl.h>

#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "store/save_intent.h"
#include "store/system_calls.h"

namespace velmora::store_test {

class RecordingCalls : public SystemCalls {
 public:
  std::vector<std::string> Calls;

  // The next call noted as `call` fails with `error` instead of being made.
  void FailNext(std::string call, int error) { Failing_[std::move(call)] = error; }
  // The calls that write: everything but reads, the folder listing and the
  // umask.
  std::vector<std::string> Writes() const {
    std::vector<std::string> writes;
    for (const std::string& call : Calls) {
      if (!call.starts_with("read") && !call.starts_with("fstat ") && !call.starts_with("umask") &&
          !call.starts_with("list")) {
        writes.push_back(call);
      }
    }
    return writes;
  }

  int OpenAt(int folder, const char* name, int flags, mode_t mode) override {
    const std::string shown = (flags & O_DIRECTORY) != 0 ? std::string("folder") : Shown(name);
    const std::string call = ((flags & O_CREAT) != 0 ? "create " : "open ") + shown;
    if (Refused(call)) return -1;
    const int fd = SystemCalls::OpenAt(folder, name, flags, mode);
    if (fd >= 0) Open_[fd] = shown;
    return fd;
  }
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    if (Refused("read " + Open_[fd])) return -1;
    return SystemCalls::Read(fd, buffer, size);
  }
  ssize_t Write(int fd, const void* bytes, std::size_t size) override {
    if (Refused("write " + Open_[fd])) return -1;
    return SystemCalls::Write(fd, bytes, size);
  }
  int Fsync(int fd) override { return Refused("fsync " + Open_[fd]) ? -1 : SystemCalls::Fsync(fd); }
  int Close(int fd) override {
    const std::string call = "close " + Open_[fd];
    Open_.erase(fd);
    const int result = SystemCalls::Close(fd);
    return Refused(call) ? -1 : result;
  }
  int Fstat(int fd, struct stat* info) override {
    return Refused("fstat " + Open_[fd]) ? -1 : SystemCalls::Fstat(fd, info);
  }
  int FstatAt(int folder, const char* name, struct stat* info, int flags) override {
    return Refused("fstatat " + Shown(name)) ? -1 : SystemCalls::FstatAt(folder, name, info, flags);
  }
  int Fchmod(int fd, mode_t mode) override { return Refused("fchmod " + Open_[fd]) ? -1 : SystemCalls::Fchmod(fd, mode); }
  int RenameAt(int folder, const char* from, const char* to) override {
    return Refused("rename " + Shown(from) + " " + Shown(to)) ? -1 : SystemCalls::RenameAt(folder, from, to);
  }
  int UnlinkAt(int folder, const char* name) override {
    return Refused("unlink " + Shown(name)) ? -1 : SystemCalls::UnlinkAt(folder, name);
  }
  int ListNames(int fd, std::vector<std::string>& names) override {
    return Refused("list " + Open_[fd]) ? -1 : SystemCalls::ListNames(fd, names);
  }
  mode_t Umask(mode_t mask) override {
    Calls.push_back("umask");
    return SystemCalls::Umask(mask);
  }

 private:
  // Notes the call; true when it is to fail (errno set).
  bool Refused(const std::string& call) {
    Calls.push_back(call);
    const auto failing = Failing_.find(call);
    if (failing == Failing_.end()) return false;
    errno = failing->second;
    Failing_.erase(failing);
    return true;
  }

  std::string Shown(const std::string& path) {
    const std::string name = path.substr(path.rfind('/') + 1);
    if (!IsTemporaryName(name)) return name;
    auto known = Temporaries_.find(name);
    if (known == Temporaries_.end()) {
      std::string shown = "T";
      shown += std::to_string(Temporaries_.size() + 1);
      known = Temporaries_.emplace(name, shown).first;
    }
    return known->second;
  }

  std::map<int, std::string> Open_;
  std::map<std::string, std::string> Temporaries_;
  std::map<std::string, int> Failing_;
};

}  // namespace velmora::store_test
