// Which names may stand for a file of the data folder: plain names of files
// in the folder itself, never a path that leads out of it.
#pragma once

#include <string_view>

namespace velmora {

// Not empty, no "/" and no control character, not beginning with "." (so
// neither "." nor ".." nor a hidden file such as the temporary file of a
// replace), and not longer than a file name may be.
bool IsPlainFileName(std::string_view name);

}  // namespace velmora
