// Saves of one file and of several, seen through the system calls they
// make, and broken at every step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "store/data_folder.h"
#include "store/folder_recovery.h"
#include "store/recording_calls.h"
#include "store/store_test_util.h"

namespace velmora {
namespace {

using store_test::FatalMessage;
using store_test::FileSet;
using store_test::PathIn;
using store_test::RecordingCalls;
using store_test::TempFolder;
using Calls = std::vector<std::string>;

class ReplaceAll : public ::testing::Test {
 protected:
  TempFolder Dir;
  RecordingCalls Recorder;
  DataFolder Folder{Dir.Path(), Recorder};

  void WriteOld() { store_test::WriteOld(Dir); }
  // The folder reads every file first, as the program does before it saves.
  void ReadAll() {
    for (const char* name : {"ALPHA", "BRAVO", "DATA"}) (void)Folder.Read(name);
    Recorder.Calls.clear();
  }
  void SaveAll() { store_test::SaveAll(Folder); }
  bool HoldsOld() const { return store_test::HoldsOld(Dir); }
  bool HoldsNew() const { return store_test::HoldsNew(Dir); }
};

// The durable replace and nothing more: the temporary file is synced before
// it is renamed, and the folder after.
TEST_F(ReplaceAll, OneFileIsWrittenSyncedRenamedAndTheFolderSynced) {
  WriteOld();
  ReadAll();
  Folder.Replace("DATA", "new data");
  EXPECT_EQ(Recorder.Calls, (Calls{"open folder", "create T1", "write T1", "fsync T1", "close T1", "rename T1 DATA",
                                   "fsync folder", "close folder"}));
  EXPECT_EQ(Dir.Read("DATA"), "new data");
}

// Every new file synced under its temporary name; the intent written,
// synced and renamed into place, and the folder synced (the commit point);
// then the renames in the order given, the folder synced, the intent gone.
TEST_F(ReplaceAll, SeveralFilesGoThroughTheIntentFileInOrder) {
  WriteOld();
  ReadAll();
  SaveAll();
  EXPECT_EQ(Recorder.Calls, (Calls{"open folder",
                                   "create T1", "write T1", "fsync T1", "close T1",
                                   "create T2", "write T2", "fsync T2", "close T2",
                                   "create T3", "write T3", "fsync T3", "close T3",
                                   "create T4", "write T4", "fsync T4", "close T4",
                                   "rename T4 .velmora-save", "fsync folder",
                                   "rename T1 ALPHA", "rename T2 BRAVO", "rename T3 DATA", "fsync folder",
                                   "unlink .velmora-save", "close folder"}));
  EXPECT_TRUE(HoldsNew());
  EXPECT_EQ(FileSet(Dir), (std::set<std::string>{"ALPHA", "BRAVO", "DATA"}));
}

// A file the folder has not read has its permissions looked up once; one it
// knows does not. New files take the usual permissions.
TEST_F(ReplaceAll, AFileKeepsItsPermissionsWithAChmodOnlyWhereTheUmaskWouldNarrowThem) {
  const mode_t umask_before = ::umask(077);
  DataFolder folder(Dir.Path(), Recorder);
  Dir.Write("KEPT", "old");
  ::chmod(PathIn(Dir, "KEPT").c_str(), 0640);
  Dir.Write("PRIVATE", "old");
  ::chmod(PathIn(Dir, "PRIVATE").c_str(), 0600);
  Recorder.Calls.clear();
  folder.ReplaceAll({{"KEPT", "new"}, {"PRIVATE", "new"}, {"NEW", "new"}});
  ::umask(umask_before);
  const Calls writes = Recorder.Writes();
  EXPECT_EQ(Calls(writes.begin(), writes.begin() + 5),
            (Calls{"open folder", "fstatat KEPT", "create T1", "fchmod T1", "write T1"}));
  EXPECT_EQ(std::count(writes.begin(), writes.end(), "fchmod T2"), 0);  // 0600 passes a umask of 077
  auto mode = [&](const char* name) {
    struct stat info {};
    ::stat(PathIn(Dir, name).c_str(), &info);
    return info.st_mode & 0777;
  };
  EXPECT_EQ(mode("KEPT"), 0640u);
  EXPECT_EQ(mode("PRIVATE"), 0600u);
  EXPECT_EQ(mode("NEW"), 0600u);  // 0644 under the umask of 077

  Recorder.Calls.clear();
  folder.Replace("KEPT", "newer");  // now known, with its permissions
  EXPECT_EQ(Recorder.Calls[1], "create T5");
  EXPECT_EQ(mode("KEPT"), 0640u);
}

// Under the folder's lock a file whose new bytes are what was last read or
// written for it is left alone; one alone left to write needs no intent.
TEST_F(ReplaceAll, UnderTheLockOnlyFilesThatChangeAreWritten) {
  WriteOld();
  Folder.WorkUnderLock();
  ReadAll();
  Folder.ReplaceAll({{"ALPHA", "new alpha"}, {"BRAVO", "old bravo"}, {"DATA", "old data"}});
  EXPECT_EQ(Recorder.Calls, (Calls{"open folder", "create T1", "write T1", "fsync T1", "close T1", "rename T1 ALPHA",
                                   "fsync folder", "close folder"}));
  Recorder.Calls.clear();
  Folder.ReplaceAll({{"ALPHA", "new alpha"}, {"DATA", "old data"}});  // what it wrote, what it read
  EXPECT_EQ(Recorder.Calls, Calls{});

  // Without the lock another copy may have changed a file since: all are written.
  DataFolder unlocked(Dir.Path(), Recorder);
  (void)unlocked.Read("DATA");
  Recorder.Calls.clear();
  unlocked.Replace("DATA", "old data");
  EXPECT_EQ(Recorder.Writes().size(), 8u) << ::testing::PrintToString(Recorder.Calls);
}

TEST_F(ReplaceAll, ANameGivenTwiceTakesItsLastBytes) {
  Folder.ReplaceAll({{"A", "first"}, {"B", "b"}, {"A", "second"}});
  EXPECT_EQ(Dir.Read("A"), "second");
  EXPECT_EQ(Dir.Read("B"), "b");
  const Calls& calls = Recorder.Calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "rename T1 B"), calls.end());
  EXPECT_NE(std::find(calls.begin(), calls.end(), "rename T2 A"), calls.end()) << ::testing::PrintToString(calls);
}

TEST_F(ReplaceAll, ANameOutsideTheFolderRefusesTheWholeSaveBeforeAnyCall) {
  WriteOld();
  Recorder.Calls.clear();
  EXPECT_EQ(FatalMessage([&] { Folder.ReplaceAll({{"ALPHA", "new"}, {"../DATA", "x"}}); }), "Bad file name");
  EXPECT_EQ(Recorder.Calls, Calls{});
  EXPECT_TRUE(HoldsOld());
}

// A folder the save could not sync (one of mode 0333, say, which can be
// written but not opened) refuses the save before anything is written.
TEST_F(ReplaceAll, AFolderThatCannotBeOpenedRefusesTheSaveBeforeAnyChange) {
  WriteOld();
  Recorder.FailNext("open folder", EACCES);
  EXPECT_EQ(FatalMessage([&] { SaveAll(); }), "Permission denied");
  EXPECT_EQ(Recorder.Writes(), Calls{"open folder"});
  EXPECT_TRUE(HoldsOld());
}

// Something put under a temporary name, or a name drawn twice, costs only a
// new draw.
TEST_F(ReplaceAll, ATemporaryNameThatIsTakenIsDrawnAgain) {
  Recorder.Calls.clear();
  Recorder.FailNext("create T1", EEXIST);
  Folder.Replace("DATA", "new");
  EXPECT_EQ(Recorder.Calls, (Calls{"open folder", "fstatat DATA", "create T1", "create T2", "write T2", "fsync T2",
                                   "close T2", "rename T2 DATA", "fsync folder", "close folder"}));
  EXPECT_EQ(Dir.Read("DATA"), "new");
}

enum class Ends { Old, New };

struct StepCase {
  FileStep Step;
  int Nth;
  Ends Outcome;
};

// A save of three files broken at every step: up to the commit point the
// old files stand and nothing of the save is left; after it, the new files
// stand once the next start has recovered the folder.
TEST_F(ReplaceAll, ASaveBrokenAtAnyStepEndsOldOrIsCompletedNew) {
  const std::vector<StepCase> cases = {
      {FileStep::OpenFolder, 1, Ends::Old}, {FileStep::Open, 1, Ends::Old},      {FileStep::Open, 3, Ends::Old},
      {FileStep::Open, 4, Ends::Old},       {FileStep::Write, 2, Ends::Old},     {FileStep::Write, 4, Ends::Old},
      {FileStep::Sync, 3, Ends::Old},       {FileStep::Sync, 4, Ends::Old},      {FileStep::Close, 1, Ends::Old},
      {FileStep::Close, 4, Ends::Old},      {FileStep::Commit, 1, Ends::Old},    {FileStep::SyncFolder, 1, Ends::New},
      {FileStep::Rename, 1, Ends::New},     {FileStep::Rename, 2, Ends::New},    {FileStep::Rename, 3, Ends::New},
      {FileStep::SyncFolder, 2, Ends::New}, {FileStep::RemoveIntent, 1, Ends::New},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE("step " + std::to_string(static_cast<int>(c.Step)) + " number " + std::to_string(c.Nth));
    TempFolder dir;
    store_test::WriteOld(dir);
    DataFolder folder(dir.Path());
    folder.InjectFault({c.Step, c.Nth, EIO});
    EXPECT_EQ(FatalMessage([&] { store_test::SaveAll(folder); }), "Device I/O error");
    EXPECT_EQ(folder.LastSaveCommitted(), c.Outcome == Ends::New);
    if (c.Outcome == Ends::Old) {
      EXPECT_EQ(FileSet(dir), (std::set<std::string>{"ALPHA", "BRAVO", "DATA"}));
    }
    DataFolder next_start(dir.Path());
    RecoverFolder(next_start);
    EXPECT_EQ(FileSet(dir), (std::set<std::string>{"ALPHA", "BRAVO", "DATA"}));
    const std::string expected = c.Outcome == Ends::Old ? "old" : "new";
    for (const char* name : {"ALPHA", "BRAVO", "DATA"}) {
      EXPECT_TRUE(dir.Read(name).starts_with(expected)) << name << " holds " << dir.Read(name);
    }
  }
}

}  // namespace
}  // namespace velmora
