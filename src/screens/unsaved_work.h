// What a save that failed left undone. The program ends with the error's
// report as ever; once the terminal is given back, the user is told in one
// line what was not done and why, and given the commands that redo it from
// a shell when there are any (the calls of a chart whose record could not
// be written), so that nothing typed is lost.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/min_sec.h"
#include "store/data_folder.h"

namespace velmora {

struct UnsavedWork {
  // For standard error, one line each: "velmora: the new month was not
  // started: Disk full".
  std::vector<std::string> Notes;
  // For standard output: "velmora log BRAVO 3 25:40".
  std::vector<std::string> Commands;
  bool operator==(const UnsavedWork&) const = default;
};

// Runs `save`, a change of files in `folder`. When it ends the program with
// an error before the change was committed, `not_done` (what the user is
// told was not done) and then `commands` go into `unsaved` before the error
// goes on. A change that was committed stands: the next start completes it,
// and nothing of it is given back (it would be done twice).
void SaveOrKeepUnsaved(UnsavedWork& unsaved, const DataFolder& folder, std::string_view not_done,
                       const std::vector<std::string>& commands, const std::function<void()>& save);

// A word as a POSIX shell gives it back: as it stands when it holds only
// letters, digits and "_./:,+-@%=", otherwise in single quotes.
std::string ShellWord(std::string_view utf8);

// How a `velmora log` command stores its time: in place of the day's, as
// the chart does, or added to it, as a timed call does.
enum class LogMode { Replace, Add };

// The command that logs this call on the BBS `utf8_name` again, in the
// data folder `folder` as the program was given it ("." needs no -C).
std::string LogCommand(std::string_view folder, std::string_view utf8_name, int day, MinSec time,
                       LogMode mode = LogMode::Replace);

}  // namespace velmora
