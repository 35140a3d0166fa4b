// Which names may stand for a file of the data folder. A BBS name is also
// its record file's name, so a name that is no plain file name of this
// folder, or that would land on the roster file, can never be a BBS.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The longest file name the file system takes.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// A name of a file in the folder itself: not empty, no "/" and no control
// character, not beginning with "." (so neither "." nor ".." nor a hidden
// file such as the temporary file of a replace), and not too long.
bool IsPlainFileName(std::string_view name);

// A plain file name that is the program's own and so cannot be a BBS: the
// roster file and the printer's file.
bool ReservedName(std::string_view name);

// Why `name` cannot be a BBS name, as a phrase after the name ("contains a
// \"/\""), or nothing when it can. EMPTY_SLOT counts as unusable: a slot
// holding it is an empty slot.
std::optional<std::string> BbsNameProblem(std::string_view name);

// The name as it may stand in a one-line message: control characters shown
// as "?", and shortened with "..." when longer than `width`.
std::string ShownName(std::string_view name, std::size_t width = 12);

}  // namespace velmora
