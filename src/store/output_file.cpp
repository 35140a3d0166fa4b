/*
 * Replaces a file whole or leaves the old one in place: the bytes go to a temporary file beside
 * the target, which is synced, closed and then renamed over it. Each failure before the rename
 * takes effect removes the temporary file through give_up.
 */
#include "store/output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "console/retry.h"
#include "store/folder_files.h"

namespace velmora {
namespace {

constexpr mode_t kNewFileMode = 0666;  // as the shell's redirection makes a file

mode_t CurrentUmask() {
  // umask can only be read by setting it, so the old mask is put straight back.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

std::optional<std::string> ReplaceFileAt(const std::string& path, std::string_view bytes) {
  auto problem = [&](int error) { return "cannot write " + path + ": " + std::strerror(error); };
  if (path.empty()) return problem(ENOENT);
  const std::string folder = FolderOfPath(path);
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.empty()) return problem(EISDIR);

  // In the target's own folder, because rename cannot cross file systems; mkostemp writes the name
  // it chose over the X's.
  std::string temporary = folder + "/." + name + ".XXXXXX";
  FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (!file.Valid()) return problem(errno);
  auto give_up = [&](int error) {
    ::unlink(temporary.c_str());
    return problem(error);
  };
  // A file replaced keeps its permissions; a new one gets the usual ones.
  struct stat old {};
  // mkostemp creates the file as 0600, so the mode must be set; with a umask of 022 a new file
  // gets 0644.
  const mode_t mode = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? old.st_mode & 07777
                                                                               : kNewFileMode & ~CurrentUmask();
  if (::fchmod(file.Get(), mode) != 0) return give_up(errno);
  if (int error = WriteEveryByte(file.Get(), bytes)) return give_up(error);
  if (int error = SyncFile(file.Get())) return give_up(error);
  if (int error = file.Close()) return give_up(error);
  if (::rename(temporary.c_str(), path.c_str()) != 0) return give_up(errno);
  // The user's own path: a folder reached through a link is still the folder.
  FileDescriptor parent(Retry([&] { return ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  // No give_up here: the temporary name is gone, and the new content stays even when this reports
  // an error.
  if (int error = parent.Valid() ? SyncFolder(parent.Get()) : errno) return problem(error);
  return std::nullopt;
}

}  // namespace velmora
