/*
 * Gives tests a temporary folder reached with plain streams, rosters built in memory or as file
 * bytes, and runs of the program on scripted keys. The rosters and bytes are made without the
 * store's own load and save, so they can serve as independent expectations. A run that needs more
 * keys than were typed ends in ScriptExhausted, which is turned into a return value here.
 */
#include "support/program_fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "screens/program.h"

namespace velmora::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "velmora-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the six X in place, so the path is taken from pattern only
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(Path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(fs::path(Path_) / name, std::ios::binary);
  out << bytes;
}

std::string TempFolder::Read(const std::string& name) const {
  std::ifstream in(fs::path(Path_) / name, std::ios::binary);
  // EXPECT does not stop the test: a file that cannot be opened marks a failure, and an empty
  // string is still returned.
  EXPECT_TRUE(in.good()) << "no file " << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool TempFolder::Exists(const std::string& name) const { return fs::exists(fs::path(Path_) / name); }

std::vector<std::string> TempFolder::Files() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(Path_)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

Roster RosterOf(const std::vector<std::string>& names, std::string month, std::string year) {
  Roster roster;
  for (int slot = 1; slot <= kSlots; ++slot) {
    // Slots count from 1 and names from 0: with A and B, slot 1 gets A, slot 2 gets B and the
    // others are empty.
    roster.Names[slot] = slot <= static_cast<int>(names.size()) ? names[slot - 1] : kEmptySlot;
  }
  roster.Count = static_cast<std::int16_t>(names.size());
  roster.MonthName = std::move(month);
  roster.YearText = std::move(year);
  return roster;
}

void ProgramFixture::UseRoster(const std::vector<std::string>& names, std::string month, std::string year) {
  Session.Roster = RosterOf(names, std::move(month), std::move(year));
  // Must follow the new roster, since the days depend on its month.
  SetDaysInMonth(Session);
}

std::map<std::string, ino_t> TempFolder::Inodes() const {
  std::map<std::string, ino_t> inodes;
  for (const auto& entry : fs::directory_iterator(Path_)) {
    struct stat info {};
    EXPECT_EQ(stat(entry.path().c_str(), &info), 0) << entry.path();
    inodes[entry.path().filename()] = info.st_ino;
  }
  return inodes;
}

std::string RosterBytes(const std::vector<std::string>& names, const std::string& month,
                        const std::string& year) {
  std::string bytes;
  for (std::size_t slot = 0; slot < 6; ++slot) bytes += (slot < names.size() ? names[slot] : "0") + "\r\n";
  bytes += " ";
  bytes += std::to_string(names.size()) + " \r\n";
  bytes += month + "\r\n" + year + "\r\n";
  return bytes;
}

bool ProgramFixture::RunUntilKeysEnd(const std::function<void()>& operation) {
  try {
    // Exceptions other than ScriptExhausted, such as a ProgramEnd, pass on to the test.
    operation();
    return true;
  } catch (const ScriptExhausted&) {
    return false;
  }
}

int ProgramFixture::RunWholeProgram() {
  try {
    // Takes the fixture's device and folder but not its Console, so the result is read from
    // LastFrame() and not from Line().
    return RunProgram(Device, Folder).Status;
  } catch (const ScriptExhausted&) {
    return -1;
  }
}

std::string ProgramFixture::Line(int row) const { return TrimmedRowText(Console.Screen, row); }

}  // namespace velmora::testing
