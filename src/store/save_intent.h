// The intent file of a save that changes several files at once: the renames
// that make the change, written down before the first of them is made. Once
// it stands in the folder the change is as good as made: whoever finds it
// makes the renames (again) and removes it.
//
// Plain text, one line each, "\n" ends:
//
//   VELMORA SAVE 1
//   .velmora-5f0c2a9e7d31b846.tmp ALPHA
//   .velmora-09b1e4c3a8d27f65.tmp DATA
//   END 2 8c3f0e5a1b2d4c6e
//
// a temporary file and the name it takes, in the order the renames are made;
// then the count of renames and a check sum (FNV-1a, 64 bits) of every byte
// before the END line. The file is written under a temporary name and synced
// before it is renamed into place, so it is whole or absent; the check still
// refuses one that was damaged since, before any rename is made.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The intent file's name: a leading "." keeps it apart from every BBS name.
inline constexpr std::string_view kIntentName = ".velmora-save";

struct PlannedRename {
  std::string Temporary;
  std::string Target;
  bool operator==(const PlannedRename&) const = default;
};

std::string IntentText(const std::vector<PlannedRename>& renames);

// The renames an intent file holds, or what is wrong with it.
struct ParsedIntent {
  std::vector<PlannedRename> Renames;
  std::optional<std::string> Problem;
};
ParsedIntent ParseIntent(std::string_view text);

// A temporary file of a save: ".velmora-", 16 hexadecimal digits, ".tmp".
std::string TemporaryName(unsigned long long random);
// Any name a save of this program, of this version or an earlier one, may
// leave behind: ".velmora-" ... ".tmp".
bool IsTemporaryName(std::string_view name);

}  // namespace velmora
