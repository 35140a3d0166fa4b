/*
 * Tests that the path exists, is a folder and may be entered, in that order, and returns the first
 * obstacle as text.
 */
#include "app/folder_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora {

std::optional<std::string> FolderProblem(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::strerror(errno);
  if (!S_ISDIR(info.st_mode)) return "it is not a folder";
  if (::access(path.c_str(), X_OK) != 0) return std::strerror(errno);
  return std::nullopt;
}

}  // namespace velmora
