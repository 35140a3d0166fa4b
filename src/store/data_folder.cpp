// Files are read whole and replaced whole. A replace never opens the old
// file: the new content goes to a temporary file that no other name can
// collide with, is synced, and only then renamed over the old name, so a
// reader (or a crash) sees either the old content or the new, never a part.
#include "store/data_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/fatal.h"
#include "console/retry.h"
#include "store/file_names.h"

namespace velmora {
namespace {

constexpr mode_t kNewFileMode = 0644;  // narrowed further by the umask

class Descriptor {
 public:
  explicit Descriptor(int fd) : Fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { Close(); }
  int Get() const { return Fd_; }
  int Close() {
    const int result = Fd_ >= 0 ? ::close(Fd_) : 0;
    Fd_ = -1;
    return result;
  }

 private:
  int Fd_;
};

void RequirePlainName(std::string_view name) {
  if (!IsPlainFileName(name)) FatalError(ErrorKind::BadFileName);
}

}  // namespace

bool DataFolder::Fails(FileStep step, int& error) const {
  int& count = Counts_[static_cast<std::size_t>(step)];
  ++count;
  if (!Fault_ || Fault_->Step != step || Fault_->Nth != count) return false;
  error = Fault_->Error;
  return true;
}

std::string DataFolder::PathOf(std::string_view name) const {
  std::string path = Path_.empty() ? std::string(".") : Path_;
  path += '/';
  path += name;
  return path;
}

FileRead DataFolder::TryRead(std::string_view name) const {
  RequirePlainName(name);
  FileRead result;
  int error = 0;
  if (Fails(FileStep::Read, error)) {
    result.Error = error;
    return result;
  }
  // Non-blocking, so that a pipe standing under the name cannot hang the
  // program at the open; it is refused below as no plain file.
  Descriptor file(Retry([&] { return ::open(PathOf(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }));
  if (file.Get() < 0) {
    result.Outcome = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    result.Error = errno;
    return result;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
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
    const ssize_t got = Retry([&] { return ::read(file.Get(), buffer, sizeof buffer); });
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
  FatalError(FileErrorKind(read.Error));
}

void DataFolder::Replace(std::string_view name, std::string_view bytes) {
  RequirePlainName(name);
  const std::string target = PathOf(name);
  const std::string temporary = PathOf(kTemporaryName);

  int error = 0;
  auto give_up = [&](int cause) {
    ::unlink(temporary.c_str());
    FatalError(FileErrorKind(cause));
  };

  if (Fails(FileStep::Open, error)) give_up(error);
  // O_EXCL with O_NOFOLLOW: never write through something planted under the
  // temporary name.
  auto create = [&] {
    return Retry([&] {
      return ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    });
  };
  int created = create();
  if (created < 0 && errno == EEXIST) {
    // Left by a run that died mid-save, so stale: only this program writes
    // under that name.
    ::unlink(temporary.c_str());
    created = create();
  }
  Descriptor file(created);
  if (file.Get() < 0) FatalError(FileErrorKind(errno));  // nothing was created

  // The file keeps the permissions it had, as a file rewritten in place would.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(file.Get(), old.st_mode & 07777);

  for (std::size_t done = 0; done < bytes.size();) {
    if (Fails(FileStep::Write, error)) give_up(error);
    const ssize_t wrote = Retry([&] { return ::write(file.Get(), bytes.data() + done, bytes.size() - done); });
    if (wrote < 0) give_up(errno);
    if (wrote == 0) give_up(ENOSPC);
    done += static_cast<std::size_t>(wrote);
  }
  if (Fails(FileStep::Sync, error)) give_up(error);
  if (Retry([&] { return ::fsync(file.Get()); }) != 0) give_up(errno);
  if (Fails(FileStep::Close, error)) give_up(error);
  if (file.Close() != 0) give_up(errno);
  if (Fails(FileStep::Rename, error)) give_up(error);
  if (::rename(temporary.c_str(), target.c_str()) != 0) give_up(errno);

  // The new content is in place; without this sync a power cut could still
  // bring the old name back.
  if (Fails(FileStep::SyncFolder, error)) FatalError(FileErrorKind(error));
  Descriptor folder(Retry([&] { return ::open(Path_.empty() ? "." : Path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  if (folder.Get() < 0) FatalError(FileErrorKind(errno));
  // Some file systems cannot sync a folder at all; that is no failure of ours.
  if (Retry([&] { return ::fsync(folder.Get()); }) != 0 && errno != EINVAL && errno != ENOTSUP) {
    FatalError(FileErrorKind(errno));
  }
}

}  // namespace velmora
