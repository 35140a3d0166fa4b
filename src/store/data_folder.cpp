// Reading, and the save: temporary files, the intent file of a save of
// several files, the renames. What a start does with what a save left is
// in folder_recovery.cpp.
#include "store/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <set>

#include "console/fatal.h"
#include "console/retry.h"
#include "store/file_names.h"
#include "store/save_intent.h"

namespace velmora {
namespace {

constexpr mode_t kNewFileMode = 0644;  // narrowed by the umask, as any new file
constexpr mode_t kPermissionBits = 07777;
// Names are drawn at random from 2^64; a clash means something was put
// there on purpose, and a few more draws get past it.
constexpr int kNameDraws = 8;

class Descriptor {
 public:
  Descriptor(SystemCalls& calls, int fd) : Calls_(calls), Fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int Get() const { return Fd_; }
  int Close() {
    const int result = Fd_ >= 0 ? Calls_.Close(Fd_) : 0;
    Fd_ = -1;
    return result;
  }

 private:
  SystemCalls& Calls_;
  int Fd_;
};

void RequirePlainName(std::string_view name) {
  if (!IsPlainFileName(name)) FatalError(ErrorKind::BadFileName);
}

[[noreturn]] void Fail(int error) { FatalError(FileErrorKind(error)); }

// A name given twice keeps its last bytes, at its last place.
void KeepLastOfEachName(std::vector<NewFile>& files) {
  std::set<std::string> later;
  std::vector<NewFile> kept;
  for (auto it = files.rbegin(); it != files.rend(); ++it) {
    if (later.insert(it->Name).second) kept.push_back(std::move(*it));
  }
  files.assign(std::make_move_iterator(kept.rbegin()), std::make_move_iterator(kept.rend()));
}

}  // namespace

// An empty path is the current folder.
DataFolder::DataFolder(std::string path, SystemCalls& calls)
    : Path_(path.empty() ? std::string(".") : std::move(path)), Calls_(calls) {
  // Read once: a file that keeps its permissions through a save needs a
  // chmod only where the umask would narrow them.
  Umask_ = Calls_.Umask(0);
  Calls_.Umask(Umask_);
}

bool DataFolder::Fails(FileStep step, int& error) const {
  int& count = Counts_[static_cast<std::size_t>(step)];
  ++count;
  if (!Fault_ || Fault_->Step != step || Fault_->Nth != count) return false;
  error = Fault_->Error;
  return true;
}

std::string DataFolder::PathOf(std::string_view name) const {
  std::string path = Path_;
  path += '/';
  path += name;
  return path;
}

void DataFolder::WorkUnderLock() {
  UnderLock_ = true;
  Known_.clear();
}

void DataFolder::Remember(const std::string& name, std::string bytes, mode_t mode) const {
  Known_[name] = KnownFile{true, std::move(bytes), mode};
}

FileRead DataFolder::TryRead(std::string_view name) const {
  RequirePlainName(name);
  const std::string key(name);
  Known_.erase(key);
  FileRead result;
  int error = 0;
  if (Fails(FileStep::Read, error)) {
    result.Error = error;
    return result;
  }
  // Non-blocking, so that a pipe standing under the name cannot hang the
  // program at the open; it is refused below as no plain file.
  Descriptor file(Calls_, Retry([&] {
                    return Calls_.OpenAt(AT_FDCWD, PathOf(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
                  }));
  if (file.Get() < 0) {
    result.Outcome = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    result.Error = errno;
    if (result.Outcome == FileRead::Status::Missing) Known_[key] = KnownFile{};
    return result;
  }
  struct stat info {};
  if (Calls_.Fstat(file.Get(), &info) != 0) {
    result.Error = errno;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.Outcome = FileRead::Status::NotAFile;
    return result;
  }
  std::string bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t got = Retry([&] { return Calls_.Read(file.Get(), buffer, sizeof buffer); });
    if (got < 0) {
      result.Error = errno;
      return result;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMaxFileBytes) {
      result.Outcome = FileRead::Status::TooLarge;
      return result;
    }
  }
  result.Outcome = FileRead::Status::Read;
  Remember(key, bytes, info.st_mode & kPermissionBits);
  result.Bytes = std::move(bytes);
  return result;
}

std::optional<std::string> DataFolder::Read(std::string_view name) const {
  FileRead read = TryRead(name);
  switch (read.Outcome) {
    case FileRead::Status::Read: return std::move(read.Bytes);
    case FileRead::Status::Missing: return std::nullopt;
    case FileRead::Status::NotAFile: FatalError(std::string(name) + ": it is not a plain file");
    case FileRead::Status::TooLarge: FatalError(std::string(name) + ": it is too large to be a data file");
    case FileRead::Status::Failed: break;
  }
  Fail(read.Error);
}

bool DataFolder::Unchanged(const NewFile& file) const {
  if (!UnderLock_) return false;
  const auto known = Known_.find(file.Name);
  return known != Known_.end() && known->second.Exists && known->second.Bytes == file.Bytes;
}

unsigned long long DataFolder::NextRandom() {
  if (!RandomSeeded_) {
    std::random_device seed;
    Random_.seed((static_cast<unsigned long long>(seed()) << 32) ^ seed());
    RandomSeeded_ = true;
  }
  return Random_();
}

DataFolder::OpenFolder DataFolder::Open() const {
  int error = 0;
  if (Fails(FileStep::OpenFolder, error)) Fail(error);
  const int fd = Retry([&] {
    return Calls_.OpenAt(AT_FDCWD, Path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  });
  if (fd < 0) Fail(errno);
  return OpenFolder(Calls_, fd);
}

// The permissions the file has, to be kept; nothing for a new file, which
// takes the usual ones.
std::optional<mode_t> DataFolder::KeptMode(const OpenFolder& folder, const std::string& name) const {
  const auto known = Known_.find(name);
  if (known != Known_.end()) return known->second.Exists ? std::optional(known->second.Mode) : std::nullopt;
  struct stat info {};
  if (Calls_.FstatAt(folder.Fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)) {
    return info.st_mode & kPermissionBits;
  }
  return std::nullopt;
}

// Writes `bytes` to a new temporary file, synced and closed; its name, also
// added to `made` as soon as it exists.
std::string DataFolder::WriteTemporary(const OpenFolder& folder, std::string_view bytes, std::optional<mode_t> kept,
                                       std::vector<std::string>& made) {
  int error = 0;
  if (Fails(FileStep::Open, error)) Fail(error);
  std::string name;
  int fd = -1;
  for (int draw = 1; fd < 0; ++draw) {
    name = TemporaryName(NextRandom());
    // O_EXCL with O_NOFOLLOW: never write through anything put under the name.
    fd = Retry([&] {
      return Calls_.OpenAt(folder.Fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           kept.value_or(kNewFileMode));
    });
    if (fd < 0 && (errno != EEXIST || draw == kNameDraws)) Fail(errno);
  }
  made.push_back(name);
  Descriptor file(Calls_, fd);
  // The file keeps the permissions it had, as a file rewritten in place would.
  if (kept && (*kept & Umask_) != 0) Calls_.Fchmod(file.Get(), *kept);

  for (std::size_t done = 0; done < bytes.size();) {
    if (Fails(FileStep::Write, error)) Fail(error);
    const ssize_t wrote = Retry([&] { return Calls_.Write(file.Get(), bytes.data() + done, bytes.size() - done); });
    if (wrote < 0) Fail(errno);
    if (wrote == 0) Fail(ENOSPC);
    done += static_cast<std::size_t>(wrote);
  }
  if (Fails(FileStep::Sync, error)) Fail(error);
  if (Retry([&] { return Calls_.Fsync(file.Get()); }) != 0) Fail(errno);
  if (Fails(FileStep::Close, error)) Fail(error);
  if (file.Close() != 0) Fail(errno);
  return name;
}

void DataFolder::RemoveAll(const OpenFolder& folder, const std::vector<std::string>& names) const {
  for (const std::string& name : names) Calls_.UnlinkAt(folder.Fd, name.c_str());
}

void DataFolder::Rename(const OpenFolder& folder, FileStep step, const std::string& from, const std::string& to) {
  int error = 0;
  if (Fails(step, error)) Fail(error);
  if (Calls_.RenameAt(folder.Fd, from.c_str(), to.c_str()) != 0) Fail(errno);
}

void DataFolder::Sync(const OpenFolder& folder) const {
  int error = 0;
  if (Fails(FileStep::SyncFolder, error)) Fail(error);
  // Some file systems cannot sync a folder at all; that is no failure of ours.
  if (Retry([&] { return Calls_.Fsync(folder.Fd); }) != 0 && errno != EINVAL && errno != ENOTSUP) Fail(errno);
}

void DataFolder::ReplaceAll(std::vector<NewFile> files) {
  Committed_ = false;
  for (const NewFile& file : files) RequirePlainName(file.Name);
  KeepLastOfEachName(files);
  std::erase_if(files, [&](const NewFile& file) { return Unchanged(file); });
  Committed_ = files.empty();
  if (files.empty()) return;

  const OpenFolder folder = Open();
  std::vector<PlannedRename> renames;
  std::vector<mode_t> modes;
  std::vector<std::string> made;  // temporary files to remove if the save fails before its commit point
  try {
    for (const NewFile& file : files) {
      const std::optional<mode_t> kept = KeptMode(folder, file.Name);
      modes.push_back(kept.value_or(kNewFileMode & ~Umask_));
      renames.push_back({WriteTemporary(folder, file.Bytes, kept, made), file.Name});
    }
    if (renames.size() == 1) {
      Rename(folder, FileStep::Rename, renames[0].Temporary, renames[0].Target);
    } else {
      const std::string intent = WriteTemporary(folder, IntentText(renames), std::nullopt, made);
      Rename(folder, FileStep::Commit, intent, std::string(kIntentName));
    }
  } catch (const ProgramEnd&) {
    RemoveAll(folder, made);
    throw;
  }

  // Past the commit point: whatever fails now, the next start completes.
  Committed_ = true;
  for (const NewFile& file : files) Known_.erase(file.Name);
  if (renames.size() > 1) {
    // The intent's name is on the disk before any file changes.
    Sync(folder);
    for (std::size_t i = 0; i < renames.size(); ++i) {
      Rename(folder, FileStep::Rename, renames[i].Temporary, renames[i].Target);
      Remember(files[i].Name, std::move(files[i].Bytes), modes[i]);
    }
  } else {
    Remember(files[0].Name, std::move(files[0].Bytes), modes[0]);
  }
  // Without this sync a power cut could still bring the old names back.
  Sync(folder);
  if (renames.size() > 1) {
    int error = 0;
    if (Fails(FileStep::RemoveIntent, error)) Fail(error);
    if (Calls_.UnlinkAt(folder.Fd, std::string(kIntentName).c_str()) != 0) Fail(errno);
  }
}

}  // namespace velmora
