// The folder the program keeps its files in. Reading takes a whole file.
// Writing replaces whole files, and the files one operation changes are
// replaced all or nothing:
//
// 1. The folder is opened first, for its syncs: a folder the program could
//    not sync refuses the save before anything is written.
// 2. Each new file is written to a temporary file of its own (a name no one
//    can plant in advance, created exclusively), synced and closed.
// 3. One file alone is renamed over its old name: that rename is the change.
//    Several files: an intent file naming every rename is written the same
//    way and renamed into place, and the folder is synced. That is the
//    commit point. The renames follow in the order given, then a sync of
//    the folder, and the intent file is removed.
// 4. Before a run or a command reads anything, RecoverFolder makes the
//    renames of an intent file it finds (those already made are skipped)
//    and removes it and every temporary file left behind.
//
// A failure before the commit point removes the temporary files and ends
// the program with the message for its cause: every file is as it was. A
// failure after it ends the program the same way, and the next start
// completes the change. A kill or a power cut at any moment leaves the one
// or the other. What a failed last folder sync cannot promise is that the
// new names outlive a power cut; until one comes they stand.
//
// The folder remembers the bytes and the permissions of each file it has
// read or written: a file keeps its permissions through a save without the
// system being asked for them. While the caller holds the folder's lock
// (WorkUnderLock) no other copy of the program changes a file, so a file
// whose new bytes are the ones remembered is not written again.
//
// Only plain names of files in the folder itself are opened; anything else
// ends the program with "Bad file name" before the file system sees it.
//
// Tests can make the Nth run of any step fail with an errno of their choice
// (the fault seam), and see every system call in order by handing the
// folder SystemCalls of their own.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/system_calls.h"

namespace velmora {

// The steps of a save in the order they run, then those of reading and of
// recovery. A save of one file has no Commit and no RemoveIntent: its
// Rename is its commit point.
enum class FileStep {
  OpenFolder,       // the folder, opened for its syncs before anything is written
  Open,             // a temporary file created: each new file's, then the intent's
  Write,
  Sync,             // a temporary file synced
  Close,
  Commit,           // the intent file renamed into place
  Rename,           // a new file renamed over its name
  SyncFolder,
  RemoveIntent,
  Read,             // a file of the folder read
  ReadIntent,       // the intent file looked for at a start
  ListFolder,       // the folder's names read at a start, for temporary files
  RemoveTemporary,  // a temporary file left behind removed at a start
};
inline constexpr std::size_t kFileSteps = static_cast<std::size_t>(FileStep::RemoveTemporary) + 1;

struct InjectedFault {
  FileStep Step = FileStep::Open;
  int Nth = 1;    // the nth time this step runs, counting from 1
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

// One file of an operation and the bytes it is to hold.
struct NewFile {
  std::string Name;
  std::string Bytes;
};

class DataFolder {
 public:
  explicit DataFolder(std::string path, SystemCalls& calls = SystemCalls::Real());
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& Path() const { return Path_; }
  // A file or folder of the data folder, by its path from here.
  std::string PathOf(std::string_view name) const;

  // The whole file, or nothing when it does not exist. Any other failure to
  // read ends the program (FatalError with the message for its errno, or
  // one that names the file when it is no plain file or far too large).
  std::optional<std::string> Read(std::string_view name) const;
  // Read without ending the program.
  FileRead TryRead(std::string_view name) const;

  // Replaces (or creates) every file with its bytes, all or nothing, the
  // renames in the order given. A name given twice takes its last bytes.
  void ReplaceAll(std::vector<NewFile> files);
  void Replace(std::string_view name, std::string_view bytes) { ReplaceAll({{std::string(name), std::string(bytes)}}); }
  // Whether the last save came past its commit point (or had nothing to
  // write): after a failure, whether its files will stand all new once the
  // next start has completed it, or all old.
  bool LastSaveCommitted() const { return Committed_; }

  // Completes or clears what a save cut short left in the folder (the
  // intent file, temporary files). The caller holds the folder's lock.
  void Recover();
  // Whether an intent file stands in the folder, for a reader without the
  // lock: the one thing that can make a folder read as a mixture.
  bool HasIntent() const;

  // Said by the holder of the folder's lock, which keeps it for as long as
  // it uses this folder: what the folder knew of its files before is
  // forgotten, and what it reads and writes from now on can be trusted.
  void WorkUnderLock();
  bool UnderLock() const { return UnderLock_; }

  void InjectFault(InjectedFault fault) { Fault_ = fault; Counts_ = {}; }

 private:
  // The folder's descriptor for one save or recovery, closed at its end.
  class OpenFolder {
   public:
    OpenFolder(SystemCalls& calls, int fd) : Fd(fd), Calls_(calls) {}
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
    ~OpenFolder() { Calls_.Close(Fd); }
    const int Fd;

   private:
    SystemCalls& Calls_;
  };
  struct KnownFile {
    bool Exists = false;
    std::string Bytes;
    mode_t Mode = 0;
  };

  bool Fails(FileStep step, int& error) const;
  bool Unchanged(const NewFile& file) const;
  unsigned long long NextRandom();
  OpenFolder Open() const;
  std::optional<mode_t> KeptMode(const OpenFolder& folder, const std::string& name) const;
  std::string WriteTemporary(const OpenFolder& folder, std::string_view bytes, std::optional<mode_t> kept,
                             std::vector<std::string>& made);
  void RemoveAll(const OpenFolder& folder, const std::vector<std::string>& names) const;
  void Rename(const OpenFolder& folder, FileStep step, const std::string& from, const std::string& to);
  void Sync(const OpenFolder& folder) const;
  void Remember(const std::string& name, std::string bytes, mode_t mode) const;
  std::optional<std::string> ReadIntentFile(const OpenFolder& folder) const;
  void RemoveTemporaries(const OpenFolder& folder) const;

  std::string Path_;
  SystemCalls& Calls_;
  mode_t Umask_ = 0;
  std::mt19937_64 Random_;
  bool RandomSeeded_ = false;
  bool UnderLock_ = false;
  bool Committed_ = true;
  mutable std::map<std::string, KnownFile, std::less<>> Known_;
  std::optional<InjectedFault> Fault_;
  // How often each step has run since the fault was set; reads count too.
  mutable std::array<int, kFileSteps> Counts_{};
};

}  // namespace velmora
