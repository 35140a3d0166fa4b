// Whole runs of the program on a scripted device, against a folder on disk,
// for the tests that break the file channel or feed the program hostile
// files: the folder's files as a map, a run with an optional fault, and a
// check that a fresh start can read everything the folder holds.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "store/data_folder.h"
#include "support/scripted_device.h"

namespace velmora::reliability {

using Files = std::map<std::string, std::string>;

// A folder of its own, in memory where the machine has such a file system
// (every save syncs), removed at the end.
class Folder {
 public:
  Folder();
  ~Folder();
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::string& Path() const { return Path_; }
  Files Read() const;
  void Write(const Files& files) const;  // exactly these files, nothing else

 private:
  std::string Path_;
};

// Every file of a folder and of its folders with its bytes, by its path in
// the folder ("history/1994-01/DATA"); a folder made to hold exactly `files`.
Files ReadFolder(const std::string& path);
void WriteFolder(const std::string& path, const Files& files);

// The keys a user types for one operation (the title screen and "7" at the
// end are added by RunScript).
using Script = std::function<void(ScriptedDevice&)>;

struct RunOutcome {
  bool ended_by_error = false;  // the end report was drawn
  std::string report;           // its message line, when it was
  bool ran_to_end = false;      // RunProgram returned
  std::string Screen;           // the last screen shown, for messages
};

RunOutcome RunScript(const std::string& folder, const Script& script,
                     std::optional<InjectedFault> fault = std::nullopt);

// What a fresh start makes of the folder: empty when the roster and every
// BBS's record load and the roster and every chart can be shown, otherwise
// what went wrong.
std::string FreshStartProblem(const std::string& folder);

}  // namespace velmora::reliability
