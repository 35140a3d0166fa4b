// What a start does with what a save left: the intent completed however
// far the save had come, a start cut short completed by the next, a
// damaged intent refused whole, temporary files cleared.
#include "store/folder_recovery.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "store/folder_lock.h"
#include "store/recording_calls.h"
#include "store/save_intent.h"
#include "store/store_test_util.h"

namespace velmora {
namespace {

using store_test::FatalMessage;
using store_test::FileSet;
using store_test::HoldsNew;
using store_test::PathIn;
using store_test::RecordingCalls;
using store_test::TempFolder;
using Calls = std::vector<std::string>;
using Names = std::set<std::string>;

const Names kFiles = {"ALPHA", "BRAVO", "DATA"};

// A folder as a save of three files leaves it when it is cut short after
// its commit point with `renamed` of its renames made.
void CutShort(const TempFolder& dir, int renamed) {
  store_test::WriteOld(dir);
  DataFolder folder(dir.Path());
  folder.InjectFault(renamed < 3 ? InjectedFault{FileStep::Rename, renamed + 1, EIO}
                                 : InjectedFault{FileStep::RemoveIntent, 1, EIO});
  EXPECT_EQ(FatalMessage([&] { store_test::SaveAll(folder); }), "Device I/O error");
}

TEST(FolderRecovery, CompletesTheRenamesNotYetMadeAndClearsEverythingTheSaveLeft) {
  for (int renamed = 0; renamed <= 3; ++renamed) {
    SCOPED_TRACE(std::to_string(renamed) + " renames made");
    TempFolder dir;
    CutShort(dir, renamed);
    EXPECT_TRUE(dir.Exists(std::string(kIntentName)));
    RecordingCalls recorder;
    DataFolder folder(dir.Path(), recorder);
    recorder.Calls.clear();
    RecoverFolder(folder);
    EXPECT_TRUE(HoldsNew(dir));
    EXPECT_EQ(FileSet(dir), kFiles);
    // The intent is read whole before the first rename; the renames are made
    // in order, and synced, before the intent goes.
    const Calls& calls = recorder.Calls;
    ASSERT_GE(calls.size(), 10u);
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + 3), (Calls{"open folder", "open .velmora-save", "fstat .velmora-save"}));
    const auto first_rename = std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.starts_with("rename"); });
    EXPECT_EQ(*(first_rename - 1), "close .velmora-save");
    EXPECT_EQ(Calls(first_rename, first_rename + 5),
              (Calls{"rename T1 ALPHA", "rename T2 BRAVO", "rename T3 DATA", "fsync folder", "unlink .velmora-save"}));
    EXPECT_EQ(calls.back(), "close folder");
  }
}

// A start that fails while it completes a save leaves it to the next.
TEST(FolderRecovery, AStartCutShortIsCompletedByTheNext) {
  const std::vector<InjectedFault> faults = {
      {FileStep::OpenFolder, 1, EIO}, {FileStep::ReadIntent, 1, EIO}, {FileStep::Rename, 1, EIO},
      {FileStep::Rename, 2, EIO},     {FileStep::SyncFolder, 1, EIO}, {FileStep::RemoveIntent, 1, EIO},
      {FileStep::ListFolder, 1, EIO},
  };
  for (const InjectedFault& fault : faults) {
    SCOPED_TRACE("step " + std::to_string(static_cast<int>(fault.Step)) + " number " + std::to_string(fault.Nth));
    TempFolder dir;
    CutShort(dir, 1);
    DataFolder first(dir.Path());
    first.InjectFault(fault);
    EXPECT_EQ(FatalMessage([&] { RecoverFolder(first); }), "Device I/O error");
    DataFolder second(dir.Path());
    RecoverFolder(second);
    EXPECT_TRUE(HoldsNew(dir));
    EXPECT_EQ(FileSet(dir), kFiles);
  }
}

// A temporary file that will not go is left, and does not stop the start.
TEST(FolderRecovery, TemporaryFilesWithoutAnIntentAreRemovedAndOnesThatCannotGoAreLeft) {
  TempFolder dir;
  dir.Write("DATA", "data");
  dir.Write(".velmora-save.tmp", "left by an earlier version");
  dir.Write(".velmora-0123456789abcdef.tmp", "left by a save cut short");
  dir.Write(".velmora-fedcba9876543210.tmp", "one that will not go");
  std::filesystem::create_directory(PathIn(dir, ".velmora-1111111111111111.tmp"));
  dir.Write(".velmora.lock", "");
  dir.Write(".hidden", "the user's");
  DataFolder folder(dir.Path());
  folder.InjectFault({FileStep::RemoveTemporary, 3, EIO});
  RecoverFolder(folder);
  Names left = FileSet(dir);
  EXPECT_EQ(left.count("DATA") + left.count(".velmora.lock") + left.count(".hidden"), 3u);
  EXPECT_EQ(left.count(".velmora-1111111111111111.tmp"), 1u);
  EXPECT_EQ(left.size(), 5u) << ::testing::PrintToString(left);  // the one whose removal failed
  DataFolder next(dir.Path());
  RecoverFolder(next);
  EXPECT_EQ(FileSet(dir), (Names{".hidden", ".velmora-1111111111111111.tmp", ".velmora.lock", "DATA"}));
}

TEST(FolderRecovery, ADamagedIntentIsNeverActedOnInPart) {
  TempFolder dir;
  CutShort(dir, 0);
  const std::string path = PathIn(dir, std::string(kIntentName));
  std::string intent = dir.Read(std::string(kIntentName));
  intent.replace(intent.find("BRAVO"), 5, "BRAVA");
  dir.Write(std::string(kIntentName), intent);
  const Names before = FileSet(dir);
  DataFolder folder(dir.Path());
  EXPECT_EQ(FatalMessage([&] { RecoverFolder(folder); }),
            ".velmora-save, an unfinished save, is damaged (its END line does not match what stands above it): "
            "no file was changed; remove it to go on without that save");
  EXPECT_EQ(FileSet(dir), before);
  EXPECT_EQ(dir.Read("ALPHA"), "old alpha");

  // Removed by hand, the save is dropped whole.
  std::filesystem::remove(path);
  DataFolder next(dir.Path());
  RecoverFolder(next);
  EXPECT_EQ(FileSet(dir), kFiles);
  EXPECT_EQ(dir.Read("ALPHA"), "old alpha");

  std::filesystem::create_directory(path);
  DataFolder third(dir.Path());
  EXPECT_EQ(FatalMessage([&] { RecoverFolder(third); }),
            ".velmora-save, an unfinished save, is damaged (it is no plain file): "
            "no file was changed; remove it to go on without that save");
}

// A command that only reads completes a save it finds unfinished, under the
// lock for as long as that takes, and waits for a copy that is saving.
TEST(FolderRecovery, AReaderCompletesAnUnfinishedSaveUnderTheLock) {
  TempFolder dir;
  RecordingCalls recorder;
  DataFolder clean(dir.Path(), recorder);
  recorder.Calls.clear();
  RecoverFolderToRead(clean);
  EXPECT_EQ(recorder.Calls, Calls{"fstatat .velmora-save"});  // all it costs a reader

  CutShort(dir, 1);
  std::string error;
  std::optional<FolderLock> saving = FolderLock::Take(dir.Path(), error);
  ASSERT_TRUE(saving) << error;
  std::thread finishing([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    saving.reset();
  });
  DataFolder reader(dir.Path());
  RecoverFolderToRead(reader);
  finishing.join();
  EXPECT_TRUE(HoldsNew(dir));
  EXPECT_EQ(FileSet(dir), (Names{".velmora.lock", "ALPHA", "BRAVO", "DATA"}));
}

// The copy that holds the lock (the screens, all their run) finishes its
// save in moments: the reader goes on as soon as the intent is gone.
TEST(FolderRecovery, AReaderWaitsForTheSaveOfACopyThatKeepsTheLock) {
  TempFolder dir;
  CutShort(dir, 1);
  std::string error;
  const std::optional<FolderLock> screens = FolderLock::Take(dir.Path(), error);
  ASSERT_TRUE(screens) << error;
  std::thread finishing([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    DataFolder saving(dir.Path());
    RecoverFolder(saving);
  });
  DataFolder reader(dir.Path());
  RecoverFolderToRead(reader);
  finishing.join();
  EXPECT_TRUE(HoldsNew(dir));
}

TEST(FolderRecovery, AReaderRefusesASaveThatStaysUnfinishedUnderAnotherCopysLock) {
  TempFolder dir;
  CutShort(dir, 1);
  std::string error;
  const std::optional<FolderLock> screens = FolderLock::Take(dir.Path(), error);
  ASSERT_TRUE(screens) << error;
  DataFolder reader(dir.Path());
  EXPECT_EQ(FatalMessage([&] { RecoverFolderToRead(reader); }),
            "a save in this folder is not finished, and the data folder is in use by another copy of VELMORA");
  EXPECT_EQ(dir.Read("ALPHA"), "new alpha");
  EXPECT_EQ(dir.Read("BRAVO"), "old bravo");
}

}  // namespace
}  // namespace velmora
