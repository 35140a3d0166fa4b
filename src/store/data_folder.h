// The folder the program keeps its files in. Reading takes a whole file;
// writing replaces a whole file atomically: a temporary file in the same
// folder, written, flushed and synced, then renamed over the old one. A
// failure at any step leaves the old file whole, removes the temporary file
// and ends the program with the message for its cause.
//
// Only plain names of files in the folder itself are opened; anything else
// ends the program with "Bad file name" before the file system sees it.
//
// Tests can make the Nth run of any step (open, write, sync, close, rename,
// folder sync, read) fail with an errno of their choice (the fault seam).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velmora {

// The steps of a replace, in order, and the read of a file. Open, Write,
// Sync and Close act on the temporary file; SyncFolder makes the rename
// itself durable.
enum class FileStep { Open, Write, Sync, Rename, Close, SyncFolder, Read };
inline constexpr std::size_t kFileSteps = 7;

struct InjectedFault {
  FileStep Step = FileStep::Open;
  int Nth = 1;  // the nth time this step runs, counting from 1
  int Error = 0;  // errno to fail with
};

// No data file of the program comes near this; a larger one is not read.
inline constexpr std::size_t kMaxFileBytes = 1 << 20;

// What came of reading a file, for readers that decide themselves what a
// failure means.
struct FileRead {
  enum class Status { Read, Missing, NotAFile, TooLarge, Failed };
  Status Outcome = Status::Failed;
  std::string Bytes;  // the whole file when Read
  int Error = 0;      // the errno when Failed
};

class DataFolder {
 public:
  explicit DataFolder(std::string path) : Path_(std::move(path)) {}

  const std::string& Path() const { return Path_; }

  // The whole file, or nothing when it does not exist. Any other failure to
  // read ends the program (FatalError with the message for its errno, or
  // one that names the file when it is no plain file or far too large).
  std::optional<std::string> Read(std::string_view name) const;
  // Read without ending the program.
  FileRead TryRead(std::string_view name) const;
  // Replaces (or creates) the file with exactly these bytes.
  void Replace(std::string_view name, std::string_view bytes);

  void InjectFault(InjectedFault fault) { Fault_ = fault; Counts_ = {}; }

  // The temporary file of a replace: a name no BBS can have.
  static constexpr std::string_view kTemporaryName = ".velmora-save.tmp";

 private:
  bool Fails(FileStep step, int& error) const;
  std::string PathOf(std::string_view name) const;
  std::string Path_;
  std::optional<InjectedFault> Fault_;
  // How often each step has run since the fault was set; reads count too.
  mutable std::array<int, kFileSteps> Counts_{};
};

}  // namespace velmora
