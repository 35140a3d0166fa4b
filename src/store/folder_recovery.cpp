// A start completes the save an intent file names, then removes every
// temporary file. The renames are made again in their order, and one whose
// temporary file is gone was made before the save was cut short: so a
// start that is itself cut short, at any point, is completed by the next.
// An intent file is read whole and checked before any rename is made; a
// damaged one is never acted on in part.
#include "store/folder_recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cerrno>

#include "console/fatal.h"
#include "console/retry.h"
#include "store/folder_lock.h"
#include "store/save_intent.h"

namespace velmora {
namespace {

// Far more than any intent of a save of this program.
constexpr std::size_t kMaxIntentBytes = 1 << 16;
// How long a reader waits for a copy of the program that is saving.
constexpr int kLockWaitMs = 2000;
constexpr int kLockPollMs = 10;

[[noreturn]] void Fail(int error) { FatalError(FileErrorKind(error)); }

[[noreturn]] void Damaged(const std::string& what) {
  FatalError(std::string(kIntentName) + ", an unfinished save, is damaged (" + what +
             "): no file was changed; remove it to go on without that save");
}

}  // namespace

std::optional<std::string> DataFolder::ReadIntentFile(const OpenFolder& folder) const {
  int error = 0;
  if (Fails(FileStep::ReadIntent, error)) Fail(error);
  const std::string name(kIntentName);
  const int fd = Retry([&] {
    return Calls_.OpenAt(folder.Fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0);
  });
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) Damaged("it is no plain file");
    Fail(errno);
  }
  std::string text;
  struct stat info {};
  int failure = 0;
  bool plain = true;
  if (Calls_.Fstat(fd, &info) != 0) {
    failure = errno;
  } else if (!S_ISREG(info.st_mode)) {
    plain = false;
  } else {
    char buffer[4096];
    for (;;) {
      const ssize_t got = Retry([&] { return Calls_.Read(fd, buffer, sizeof buffer); });
      if (got < 0) failure = errno;
      if (got <= 0 || text.size() > kMaxIntentBytes) break;
      text.append(buffer, static_cast<std::size_t>(got));
    }
  }
  Calls_.Close(fd);
  if (failure != 0) Fail(failure);
  if (!plain) Damaged("it is no plain file");
  if (text.size() > kMaxIntentBytes) Damaged("it is far too large");
  return text;
}

void DataFolder::RemoveTemporaries(const OpenFolder& folder) const {
  int error = 0;
  if (Fails(FileStep::ListFolder, error)) Fail(error);
  std::vector<std::string> names;
  if (Calls_.ListNames(folder.Fd, names) != 0) Fail(errno);
  for (const std::string& name : names) {
    if (!IsTemporaryName(name)) continue;
    // One that cannot go (a folder put under such a name, say) is in no
    // save's way: every save draws names of its own.
    if (Fails(FileStep::RemoveTemporary, error)) continue;
    Calls_.UnlinkAt(folder.Fd, name.c_str());
  }
}

void DataFolder::Recover() {
  const OpenFolder folder = Open();
  if (const std::optional<std::string> text = ReadIntentFile(folder)) {
    const ParsedIntent intent = ParseIntent(*text);
    if (intent.Problem) Damaged(*intent.Problem);
    for (const PlannedRename& rename : intent.Renames) {
      Known_.erase(rename.Target);
      int error = 0;
      if (Fails(FileStep::Rename, error)) Fail(error);
      if (Calls_.RenameAt(folder.Fd, rename.Temporary.c_str(), rename.Target.c_str()) != 0 && errno != ENOENT) {
        Fail(errno);
      }
    }
    Sync(folder);
    int error = 0;
    if (Fails(FileStep::RemoveIntent, error)) Fail(error);
    if (Calls_.UnlinkAt(folder.Fd, std::string(kIntentName).c_str()) != 0 && errno != ENOENT) Fail(errno);
  }
  RemoveTemporaries(folder);
}

bool DataFolder::HasIntent() const {
  struct stat info {};
  // A folder that cannot even be looked into is left for the reads to report.
  return Calls_.FstatAt(AT_FDCWD, PathOf(kIntentName).c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

void RecoverFolder(DataFolder& folder) {
  folder.WorkUnderLock();
  folder.Recover();
}

// A copy that is saving finishes in moments and removes its intent file; one
// whose save failed after its commit point keeps the lock until it ends.
void RecoverFolderToRead(DataFolder& folder) {
  if (folder.UnderLock()) return;
  for (int waited = 0; folder.HasIntent(); waited += kLockPollMs) {
    std::string error;
    bool busy = false;
    if (const std::optional<FolderLock> lock = FolderLock::Take(folder.Path(), error, &busy)) {
      folder.Recover();
      return;
    }
    if (!busy || waited >= kLockWaitMs) FatalError("a save in this folder is not finished, and " + error);
    const timespec pause{0, kLockPollMs * 1'000'000L};
    ::nanosleep(&pause, nullptr);
  }
}

}  // namespace velmora
