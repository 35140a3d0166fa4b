// A data folder for the loader targets: made once per fuzzing process,
// emptied before every input, so that each input meets a folder holding
// only the file under test.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <string>

#include "fuzz_support.h"

namespace velmora::fuzz {

class FuzzFolder {
 public:
  FuzzFolder() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    Path_ = std::string(base) + "/velmora-fuzz-XXXXXX";
    if (mkdtemp(Path_.data()) == nullptr) Finding("cannot make the fuzz folder");
  }
  const std::string& Path() const { return Path_; }

  void Empty() const {
    for (const auto& [name, bytes] : Files()) unlink((Path_ + "/" + name).c_str());
  }
  void Write(const std::string& name, const std::string& bytes) const {
    const int fd = open((Path_ + "/" + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Require(fd >= 0, "cannot write " + name);
    Require(write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "short write");
    close(fd);
  }
  // Every file of the folder with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    DIR* dir = opendir(Path_.c_str());
    Require(dir != nullptr, "cannot list the fuzz folder");
    while (dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      files[name] = ReadFile(name);
    }
    closedir(dir);
    return files;
  }

 private:
  std::string ReadFile(const std::string& name) const {
    std::string bytes;
    const int fd = open((Path_ + "/" + name).c_str(), O_RDONLY);
    if (fd < 0) return bytes;
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return bytes;
  }
  std::string Path_;
};

}  // namespace velmora::fuzz
