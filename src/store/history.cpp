// Everything of the month is read, and each record checked as the store
// reads records, before anything is made: a file that cannot be read
// leaves even the history folder as it was, and a month is kept only when
// it reads back as the month did.
#include "store/history.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <set>

#include "console/fatal.h"
#include "console/retry.h"
#include "model/bbs_name.h"
#include "store/folder_files.h"
#include "store/kept_months.h"
#include "store/record_file.h"

namespace velmora {
namespace {

constexpr mode_t kFolderMode = 0755;  // narrowed further by the umask
constexpr mode_t kFileMode = 0644;
constexpr int kTemporaryNameTries = 100;
constexpr int kCopyTries = 10'000;

std::string ErrorText(int error) { return ErrorMessage(FileErrorKind(error)); }

int Fails(const KeepFaults& faults, KeepStep step) { return faults ? faults(step) : 0; }

std::optional<std::string> ReadRoster(const DataFolder& folder, StoredFile& roster) {
  FileRead read = folder.TryRead(kRosterFileName);
  const std::string named = "\"" + kRosterFileName + "\" ";
  switch (read.Outcome) {
    case FileRead::Status::Read: break;
    case FileRead::Status::Missing: return named + "is missing.";
    case FileRead::Status::NotAFile: return named + "is not a plain file.";
    case FileRead::Status::TooLarge: return named + "is far too large.";
    case FileRead::Status::Failed: return named + "cannot be read (" + ErrorText(read.Error) + ").";
  }
  roster = {kRosterFileName, std::move(read.Bytes)};
  return std::nullopt;
}

// "DATA" first, then each board's record file once.
std::optional<std::string> ReadMonth(const DataFolder& folder, const MonthToKeep& month,
                                     std::vector<StoredFile>& files) {
  StoredFile roster;
  if (auto problem = ReadRoster(folder, roster)) return problem;
  files.push_back(std::move(roster));
  std::set<std::string> read;
  for (const std::string& board : month.Boards) {
    if (!read.insert(board).second) continue;
    StoredFile record;
    if (auto problem = ReadStoredRecordFile(folder, board, record)) return problem;
    files.push_back(std::move(record));
  }
  return std::nullopt;
}

// The data folder's history folder, made when it has none.
std::optional<std::string> OpenHistory(const DataFolder& folder, const KeepFaults& faults,
                                       FileDescriptor& history, bool& made) {
  const std::string path = HistoryPath(folder);
  const std::string cannot = std::string(kHistoryFolderName) + " cannot be made (";
  history = OpenFolder(AT_FDCWD, path);
  if (history.Valid()) return std::nullopt;
  if (errno != ENOENT) {
    if (errno == ENOTDIR || errno == ELOOP) return std::string(kHistoryFolderName) + " is no folder.";
    return cannot + ErrorText(errno) + ").";
  }
  int error = Fails(faults, KeepStep::MakeHistory);
  if (error == 0 && ::mkdir(path.c_str(), kFolderMode) != 0 && errno != EEXIST) error = errno;
  if (error != 0) return cannot + ErrorText(error) + ").";
  made = true;
  history = OpenFolder(AT_FDCWD, path);
  if (!history.Valid()) {
    if (errno == ENOTDIR || errno == ELOOP) return std::string(kHistoryFolderName) + " is no folder.";
    return cannot + ErrorText(errno) + ").";
  }
  // Without this a power cut could take the new folder's name away again.
  // The data folder itself may be reached through a link (-C ~/bbs), as
  // every other open of it allows.
  FileDescriptor data(Retry([&] { return ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  error = data.Valid() ? SyncFolder(data.Get()) : errno;
  if (error != 0) return cannot + ErrorText(error) + ").";
  return std::nullopt;
}

// A temporary folder and the files in it; a subfolder is none of ours and
// stays, and so does the folder then.
void RemoveTemporary(int history, const std::string& name) {
  FileDescriptor folder(::openat(history, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (folder.Valid()) {
    if (DIR* entries = ::fdopendir(::fcntl(folder.Get(), F_DUPFD_CLOEXEC, 0))) {
      while (const dirent* entry = ::readdir(entries)) ::unlinkat(folder.Get(), entry->d_name, 0);
      ::closedir(entries);
    }
  }
  ::unlinkat(history, name.c_str(), AT_REMOVEDIR);
}

// Left by a run that was killed while it kept a month: only a keep makes
// these, and the folder's lock lets one program at a time keep.
void RemoveLeftovers(int history) {
  std::vector<std::string> leftovers;
  if (DIR* entries = ::fdopendir(::fcntl(history, F_DUPFD_CLOEXEC, 0))) {
    while (const dirent* entry = ::readdir(entries)) {
      if (std::string_view(entry->d_name).starts_with(kKeepingPrefix)) leftovers.emplace_back(entry->d_name);
    }
    ::closedir(entries);
  }
  for (const std::string& name : leftovers) RemoveTemporary(history, name);
}

std::string RandomSuffix() {
  unsigned char bytes[6];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^ ::getpid();
    for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(ticks >> (8 * i));
  }
  constexpr char kDigits[] = "0123456789abcdef";
  std::string suffix;
  for (unsigned char b : bytes) {
    suffix += kDigits[b >> 4];
    suffix += kDigits[b & 0xF];
  }
  return suffix;
}

// 0 or the errno; `name` is the folder made, created exclusively.
int MakeTemporary(int history, const KeepFaults& faults, std::string& name) {
  for (int tries = 0; tries < kTemporaryNameTries; ++tries) {
    if (int error = Fails(faults, KeepStep::MakeFolder)) return error;
    name = std::string(kKeepingPrefix) + RandomSuffix();
    if (::mkdirat(history, name.c_str(), kFolderMode) == 0) return 0;
    if (errno != EEXIST) return errno;
  }
  return EEXIST;
}

int WriteFileIn(int folder, const StoredFile& file, const KeepFaults& faults) {
  FileDescriptor out(::openat(folder, file.FileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              kFileMode));
  if (!out.Valid()) return errno;
  int error = Fails(faults, KeepStep::WriteFile);
  if (error == 0) error = WriteEveryByte(out.Get(), file.Bytes);
  if (error == 0) error = Fails(faults, KeepStep::SyncFile);
  if (error == 0) error = SyncFile(out.Get());
  if (error == 0) error = out.Close();
  return error;
}

int WriteMonth(int history, const std::string& temporary, const std::vector<StoredFile>& files,
               const KeepFaults& faults) {
  FileDescriptor folder = OpenFolder(history, temporary);
  if (!folder.Valid()) return errno;
  for (const StoredFile& file : files) {
    if (int error = WriteFileIn(folder.Get(), file, faults)) return error;
  }
  if (int error = Fails(faults, KeepStep::SyncFolder)) return error;
  return SyncFolder(folder.Get());
}

bool Exists(int history, const std::string& name) {
  struct stat info {};
  return ::fstatat(history, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Renames the temporary folder to the month's next free copy, never over a
// name that is taken. 0 or the errno.
int GiveItsName(const DataFolder& folder, int history, const std::string& temporary, const std::string& month,
                const KeepFaults& faults, std::string& kept) {
  int copy = 1;
  for (const KeptMonth& earlier : ListKeptMonths(folder)) {
    if (earlier.Month == month) copy = std::max(copy, earlier.Copy + 1);
  }
  for (int tries = 0; tries < kCopyTries; ++tries, ++copy) {
    if (int error = Fails(faults, KeepStep::Rename)) return error;
    kept = copy == 1 ? month : month + "." + std::to_string(copy);
    if (::renameat2(history, temporary.c_str(), history, kept.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
      // A file system without a rename that refuses to replace: looking
      // first is as good, since only one program at a time keeps months.
      if (Exists(history, kept)) continue;
      if (::renameat(history, temporary.c_str(), history, kept.c_str()) == 0) return 0;
      error = errno;
    }
    if (error != EEXIST && error != ENOTEMPTY) return error;
  }
  return EEXIST;
}

}  // namespace

std::optional<std::string> KeepMonth(const DataFolder& folder, const MonthToKeep& month, std::string* kept_name,
                                     const KeepFaults& faults) {
  std::vector<StoredFile> files;
  if (auto problem = ReadMonth(folder, month, files)) return problem;

  FileDescriptor history;
  bool made = false;
  // A history folder made for this month goes again when the month cannot
  // be kept in it: the folder stays as it was.
  auto unmake = [&] {
    if (made) ::rmdir(HistoryPath(folder).c_str());
  };
  if (auto problem = OpenHistory(folder, faults, history, made)) {
    unmake();
    return problem;
  }
  RemoveLeftovers(history.Get());

  const std::string name = KeptMonthName(month.MonthName, month.YearText);
  const std::string cannot = std::string(kHistoryFolderName) + "/" + name + " cannot be written (";
  std::string temporary;
  if (int error = MakeTemporary(history.Get(), faults, temporary)) {
    unmake();
    return cannot + ErrorText(error) + ").";
  }
  auto give_up = [&](std::optional<std::string> problem) {
    RemoveTemporary(history.Get(), temporary);
    unmake();
    return problem;
  };
  if (int error = WriteMonth(history.Get(), temporary, files, faults)) return give_up(cannot + ErrorText(error) + ").");

  std::string kept;
  if (int error = GiveItsName(folder, history.Get(), temporary, name, faults, kept)) {
    return give_up(cannot + ErrorText(error) + ").");
  }
  int error = Fails(faults, KeepStep::SyncHistory);
  if (error == 0) error = SyncFolder(history.Get());
  if (error != 0) {
    // Whole, but its name might not outlive a power cut: not kept.
    RemoveTemporary(history.Get(), kept);
    unmake();
    return cannot + ErrorText(error) + ").";
  }
  if (kept_name != nullptr) *kept_name = kept;
  return std::nullopt;
}

}  // namespace velmora
