// Small helpers for the file tests, on top of the shared test folder.
#pragma once

#include <functional>
#include <set>
#include <string>

#include "console/fatal.h"
#include "store/data_folder.h"
#include "support/program_end.h"
#include "support/program_fixture.h"

namespace velmora::store_test {

using velmora::testing::TempFolder;

inline std::string PathIn(const TempFolder& dir, const std::string& name) { return dir.Path() + "/" + name; }

inline std::set<std::string> FileSet(const TempFolder& dir) {
  const std::vector<std::string> names = dir.Files();
  return {names.begin(), names.end()};
}

using velmora::testing::FatalMessage;

// A save of three files, ALPHA, BRAVO and DATA: the folder before it
// ("old alpha" and so on), the save ("new alpha" ...), the folder after.
inline void WriteOld(const TempFolder& dir) {
  dir.Write("ALPHA", "old alpha");
  dir.Write("BRAVO", "old bravo");
  dir.Write("DATA", "old data");
}
inline void SaveAll(DataFolder& folder) {
  folder.ReplaceAll({{"ALPHA", "new alpha"}, {"BRAVO", "new bravo"}, {"DATA", "new data"}});
}
inline bool HoldsOld(const TempFolder& dir) {
  return dir.Read("ALPHA") == "old alpha" && dir.Read("BRAVO") == "old bravo" && dir.Read("DATA") == "old data";
}
inline bool HoldsNew(const TempFolder& dir) {
  return dir.Read("ALPHA") == "new alpha" && dir.Read("BRAVO") == "new bravo" && dir.Read("DATA") == "new data";
}

}  // namespace velmora::store_test
