// A file a command writes where the user names it (the plot's -o), outside
// the data folder as well as in it: replaced atomically, as the data files
// are, by a temporary file beside it that is synced and renamed over it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Writes `bytes` to `path`; what went wrong, naming the file, when it
// could not, and then the old file is as it was.
[[nodiscard]] std::optional<std::string> ReplaceFileAt(const std::string& path, std::string_view bytes);

}  // namespace velmora
