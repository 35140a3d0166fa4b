// The folder the program keeps its files in. Reading takes a whole file;
// writing replaces a whole file atomically: a temporary file in the same
// folder, written, flushed and synced, then renamed over the old one. A
// failure at any step leaves the old file whole, removes the temporary file
// and ends the program with the message for its cause.
//
// Tests can make the Nth open, write, sync or rename fail with an errno of
// their choice (the fault seam).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velmora {

enum class FileStep { Open, Write, Sync, Rename };

struct InjectedFault {
  FileStep step = FileStep::Open;
  int nth = 1;  // the nth time this step runs, counting from 1
  int error = 0;  // errno to fail with
};

class DataFolder {
 public:
  explicit DataFolder(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }

  // The whole file, or nothing when it does not exist. Any other failure to
  // read ends the program (FatalError with the message for its errno).
  std::optional<std::string> Read(std::string_view name) const;
  // Replaces (or creates) the file with exactly these bytes.
  void Replace(std::string_view name, std::string_view bytes);

  void InjectFault(InjectedFault fault) { fault_ = fault; counts_ = {}; }

 private:
  bool Fails(FileStep step, int& error);
  std::string path_;
  std::optional<InjectedFault> fault_;
  struct Counts { int open = 0, write = 0, sync = 0, rename = 0; } counts_;
};

}  // namespace velmora
