// A folder named by -C, looked at before anything works in it.
#pragma once

#include <optional>
#include <string>

namespace velmora {

// What keeps VELMORA from working in `path`, or nothing: a folder that does
// not exist, cannot be entered, or is no folder.
std::optional<std::string> FolderProblem(const std::string& path);

}  // namespace velmora
