/*
 * Exercises DataFolder on real temporary folders, with faults injected at single file steps. A
 * save writes a temporary file and renames it over the old one, so a failure up to the rename must
 * leave the old content and no stray file, while a failure after it finds the new content in
 * place. Replace and Read end the program with a message, which FatalMessage captures; TryRead
 * hands the outcome back instead. The other tests cover names that are refused, entries that are
 * no plain files, the size limit and file permissions.
 */
#include "store/data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "store/folder_recovery.h"
#include "store/store_test_util.h"

namespace velmora {
namespace {

using store_test::FatalMessage;
using store_test::FileSet;
using store_test::PathIn;
using store_test::TempFolder;

TEST(DataFolder, ReplaceWritesExactBytesAndLeavesNoTemporaryFile) {
  TempFolder dir;
  DataFolder folder(dir.Path());
  EXPECT_FALSE(folder.Read("DATA").has_value());
  folder.Replace("DATA", "first\r\n");
  folder.Replace("DATA", "second, longer\r\n");
  EXPECT_EQ(dir.Read("DATA"), "second, longer\r\n");
  EXPECT_EQ(folder.Read("DATA"), "second, longer\r\n");
  EXPECT_EQ(FileSet(dir), std::set<std::string>{"DATA"});
}

TEST(DataFolder, EmptyContentMakesAnEmptyFile) {
  TempFolder dir;
  DataFolder folder(dir.Path());
  // An empty file is not a missing one: Read gives an empty string here, but no value at all for a
  // name that does not exist.
  folder.Replace("X", "");
  EXPECT_EQ(folder.Read("X"), "");
}

// One step to fail, the errno it fails with, and the message the program must end with.
struct FaultCase {
  FileStep Step;
  int Error;
  const char* Message;
};

TEST(DataFolder, FailedStepLeavesOldFileWholeAndNoTemporaryFile) {
  // Different causes share a message: ENOSPC and EDQUOT both read "Disk full", EACCES and EROFS
  // both "Permission denied". The steps listed run no later than the rename, so the old file has
  // to survive each of them.
  const std::vector<FaultCase> cases = {
      {FileStep::OpenFolder, EACCES, "Permission denied"},
      {FileStep::Open, EACCES, "Permission denied"}, {FileStep::Open, ENAMETOOLONG, "Bad file name"},
      {FileStep::Write, ENOSPC, "Disk full"},        {FileStep::Write, EIO, "Device I/O error"},
      {FileStep::Sync, EIO, "Device I/O error"},     {FileStep::Close, EDQUOT, "Disk full"},
      {FileStep::Rename, EACCES, "Permission denied"}, {FileStep::Rename, EROFS, "Permission denied"},
  };
  for (const FaultCase& c : cases) {
    TempFolder dir;
    dir.Write("DATA", "old\r\n");
    DataFolder folder(dir.Path());
    folder.InjectFault({c.Step, 1, c.Error});
    EXPECT_EQ(FatalMessage([&] { folder.Replace("DATA", "new content\r\n"); }), c.Message)
        << "step " << static_cast<int>(c.Step);
    EXPECT_EQ(dir.Read("DATA"), "old\r\n") << "step " << static_cast<int>(c.Step);
    EXPECT_EQ(FileSet(dir), std::set<std::string>{"DATA"}) << "step " << static_cast<int>(c.Step);
  }
}

TEST(DataFolder, FaultHitsOnlyTheNthTimeItsStepRuns) {
  TempFolder dir;
  DataFolder folder(dir.Path());
  // Each Replace makes one rename: A's is the first and passes, B's is the second and fails, C's
  // is the third and passes because the fault is spent.
  folder.InjectFault({FileStep::Rename, 2, ENOSPC});
  folder.Replace("A", "a");
  EXPECT_EQ(FatalMessage([&] { folder.Replace("B", "b"); }), "Disk full");
  folder.Replace("C", "c");
  EXPECT_EQ(FileSet(dir), (std::set<std::string>{"A", "C"}));
}

TEST(DataFolder, FailedFolderSyncAfterRenameEndsTheProgramWithTheNewContentInPlace) {
  TempFolder dir;
  dir.Write("DATA", "old");
  DataFolder folder(dir.Path());
  // The folder is synced only after the rename, so the failure is reported although DATA already
  // has its new content.
  folder.InjectFault({FileStep::SyncFolder, 1, EIO});
  EXPECT_EQ(FatalMessage([&] { folder.Replace("DATA", "new"); }), "Device I/O error");
  EXPECT_EQ(dir.Read("DATA"), "new");
  EXPECT_EQ(FileSet(dir), std::set<std::string>{"DATA"});
}

TEST(DataFolder, ReplacingADirectoryFailsAndRemovesTheTemporaryFile) {
  TempFolder dir;
  // A plain file cannot be renamed over a directory, so this save fails at its end without an
  // injected fault, and its temporary file still has to be cleaned up.
  std::filesystem::create_directory(PathIn(dir, "BOARD"));
  DataFolder folder(dir.Path());
  EXPECT_EQ(FatalMessage([&] { folder.Replace("BOARD", "x"); }), "Permission denied");
  EXPECT_EQ(FileSet(dir), std::set<std::string>{"BOARD"});
}

// A folder or a link under the temporary name of earlier versions (or
// under any name a save might draw) stops no save and is never written
// through; a start clears the link away.
TEST(DataFolder, PlantedTemporaryNamesNeitherBlockASaveNorAreWrittenThrough) {
  TempFolder dir;
  TempFolder elsewhere;
  elsewhere.Write("victim", "untouched");
  std::filesystem::create_directory(PathIn(dir, ".velmora-save.tmp"));
  // The lowest and the highest name that sixteen hex digits allow. Both links lead to a file in
  // another folder, so writing through either would change "victim".
  for (const char* name : {".velmora-0000000000000000.tmp", ".velmora-ffffffffffffffff.tmp"}) {
    std::filesystem::create_symlink(PathIn(elsewhere, "victim"), PathIn(dir, name));
  }
  DataFolder folder(dir.Path());
  folder.Replace("DATA", "new");
  folder.ReplaceAll({{"DATA", "newer"}, {"ALPHA", "a"}});
  EXPECT_EQ(elsewhere.Read("victim"), "untouched");
  EXPECT_EQ(dir.Read("DATA"), "newer");
  RecoverFolder(folder);
  // Recovery removes the two links but not their target, and the directory under a temporary name
  // stays where it is.
  EXPECT_EQ(FileSet(dir), (std::set<std::string>{".velmora-save.tmp", "ALPHA", "DATA"}));
  EXPECT_EQ(elsewhere.Read("victim"), "untouched");
}

TEST(DataFolder, ReplaceKeepsTheFilesPermissions) {
  TempFolder dir;
  dir.Write("DATA", "old");
  ::chmod(PathIn(dir, "DATA").c_str(), 0600);
  DataFolder folder(dir.Path());
  // The rename puts a new file in DATA's place, so the old mode must be carried over to it or 0600
  // would be lost.
  folder.Replace("DATA", "new");
  struct stat info {};
  ASSERT_EQ(::stat(PathIn(dir, "DATA").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(DataFolder, NamesOutsideTheFolderAreRefusedBeforeAnyFileIsTouched) {
  TempFolder dir;
  // The data folder sits one level down so that "../outside" names a real file, whose content
  // would show if a refused name had been used after all.
  DataFolder folder(dir.Path() + "/sub");
  std::filesystem::create_directory(PathIn(dir, "sub"));
  dir.Write("outside", "keep");
  for (const std::string name : {"../outside", "a/b", "/etc/passwd", ".", "..", ".hidden", "", "A\rB", "A\nB"}) {
    EXPECT_EQ(FatalMessage([&] { folder.Replace(name, "x"); }), "Bad file name") << name;
    EXPECT_EQ(FatalMessage([&] { (void)folder.Read(name); }), "Bad file name") << name;
  }
  EXPECT_EQ(dir.Read("outside"), "keep");
  EXPECT_TRUE(std::filesystem::is_empty(PathIn(dir, "sub")));
}

TEST(DataFolder, ReadRefusesWhatIsNoPlainFileOrFarTooLarge) {
  TempFolder dir;
  std::filesystem::create_directory(PathIn(dir, "DIR"));
  // A plain blocking open of a pipe that has no writer would wait forever, so the read must find
  // out what the entry is without that wait.
  ASSERT_EQ(::mkfifo(PathIn(dir, "PIPE").c_str(), 0600), 0);
  // The limit is inclusive: a file of kMaxFileBytes is read whole, one byte more is TooLarge.
  dir.Write("BIG", std::string(kMaxFileBytes + 1, '0'));
  dir.Write("FULL", std::string(kMaxFileBytes, '0'));
  DataFolder folder(dir.Path());
  EXPECT_EQ(folder.TryRead("DIR").Outcome, FileRead::Status::NotAFile);
  EXPECT_EQ(folder.TryRead("PIPE").Outcome, FileRead::Status::NotAFile);  // and does not hang
  EXPECT_EQ(folder.TryRead("BIG").Outcome, FileRead::Status::TooLarge);
  EXPECT_EQ(folder.TryRead("FULL").Bytes.size(), kMaxFileBytes);
  EXPECT_EQ(folder.TryRead("NONE").Outcome, FileRead::Status::Missing);
  EXPECT_EQ(FatalMessage([&] { (void)folder.Read("DIR"); }), "DIR: it is not a plain file");
  EXPECT_EQ(FatalMessage([&] { (void)folder.Read("BIG"); }), "BIG: it is too large to be a data file");
}

TEST(DataFolder, FailedReadEndsTheProgramWithTheMessageForItsCause) {
  TempFolder dir;
  dir.Write("DATA", "x");
  DataFolder folder(dir.Path());
  folder.InjectFault({FileStep::Read, 1, EIO});
  const FileRead read = folder.TryRead("DATA");
  EXPECT_EQ(read.Outcome, FileRead::Status::Failed);
  EXPECT_EQ(read.Error, EIO);
  // The first fault was spent by TryRead, so Read needs one of its own. With that spent too, the
  // last read succeeds.
  folder.InjectFault({FileStep::Read, 1, EACCES});
  EXPECT_EQ(FatalMessage([&] { (void)folder.Read("DATA"); }), "Permission denied");
  EXPECT_EQ(folder.Read("DATA"), "x");
}

}  // namespace
}  // namespace velmora
