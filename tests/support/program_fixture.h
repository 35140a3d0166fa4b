// What a screen test needs: a fresh data folder, a scripted device, the
// console on it and the program's state, with helpers to run an operation
// until the typed keys run out and to read the screen and the files.
#pragma once

#include <gtest/gtest.h>

#include <sys/types.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "console/console.h"
#include "model/roster.h"
#include "screens/session.h"
#include "store/data_folder.h"
#include "support/scripted_device.h"

namespace velmora::testing {

// A temporary folder, removed with everything in it at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return Path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  // The file's bytes; fails the test when it is missing.
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // The names of the files in the folder, sorted.
  std::vector<std::string> Files() const;
  // Each file's inode: a replace makes a new file, so a changed inode shows
  // a file written.
  std::map<std::string, ino_t> Inodes() const;

 private:
  std::string Path_;
};

// A roster of these names in slots 1, 2, ... (the rest empty slots) for a
// month and a year.
Roster RosterOf(const std::vector<std::string>& names, std::string month, std::string year);

// The bytes of a roster file: six names (missing ones kEmptySlot), the count,
// the month and the year, each line ending in CR LF.
std::string RosterBytes(const std::vector<std::string>& names, const std::string& month,
                        const std::string& year);

class ProgramFixture : public ::testing::Test {
 protected:
  TempFolder Dir;
  ScriptedDevice Device;
  velmora::Console Console{Device};
  DataFolder Folder{Dir.Path()};
  velmora::Session Session{Console, Folder};

  // Runs `operation` until it returns (true) or waits for a key that the
  // script does not hold (false).
  bool RunUntilKeysEnd(const std::function<void()>& operation);
  // The whole program as a user starts it; the screen is the device's last
  // frame. Returns the exit status, or -1 when it still waited for a key.
  int RunWholeProgram();
  // The session's roster, and DaysInMonth for its month.
  void UseRoster(const std::vector<std::string>& names, std::string month, std::string year);

  std::string Row(int row) const { return RowText(Console.Screen, row); }
  // A row as a user reads it: trailing blanks removed.
  std::string Line(int row) const;
  std::string Colours(int row) const { return RowColours(Console.Screen, row); }
  const Screen& LastFrame() const { return Device.Frames.back(); }
};

}  // namespace velmora::testing

namespace velmora {
// Readable positions in test failures.
inline void PrintTo(const Pos& p, std::ostream* out) { *out << "(row " << p.Row << ", col " << p.Col << ")"; }
}  // namespace velmora
