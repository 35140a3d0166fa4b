/*
 * Takes the lock on a data folder from several holders and checks who is refused and with what
 * message. Take gives a lock or no value, and in the second case fills the caller's error string.
 * The lock lasts as long as the object that owns it, moves along with it, and is freed when its
 * process dies.
 */
#include "store/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/bbs_name.h"
#include "store/file_names.h"
#include "support/program_fixture.h"

namespace velmora {
namespace {

using velmora::testing::TempFolder;

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  TempFolder dir;
  std::string error;
  {
    std::optional<FolderLock> first = FolderLock::Take(dir.Path(), error);
    ASSERT_TRUE(first.has_value()) << error;
    EXPECT_FALSE(FolderLock::Take(dir.Path(), error).has_value());
    EXPECT_EQ(error, "the data folder is in use by another copy of VELMORA");
    FolderLock moved = std::move(*first);
    first.reset();  // the moved-from lock must not let go of the lock
    EXPECT_FALSE(FolderLock::Take(dir.Path(), error).has_value());
  }
  // The block's end destroyed "moved", the last owner, so the folder is free again.
  EXPECT_TRUE(FolderLock::Take(dir.Path(), error).has_value()) << error;
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
  TempFolder dir;
  // The pipe tells the parent that the child has tried for the lock; without that byte the check
  // below could run too early.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string error;
    std::optional<FolderLock> lock = FolderLock::Take(dir.Path(), error);
    char byte = lock ? 'y' : 'n';
    if (::write(ready[1], &byte, 1) != 1) _exit(1);
    // The child keeps the lock until SIGKILL, which lets no destructor run, so only the system can
    // free it.
    for (;;) ::pause();
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');
  std::string error;
  EXPECT_FALSE(FolderLock::Take(dir.Path(), error).has_value());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(FolderLock::Take(dir.Path(), error).has_value()) << error;
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(FolderLock, TheLockFileCanBeNoBbsAndALinkUnderItsNameIsNotFollowed) {
  EXPECT_TRUE(BbsNameProblem(FolderLock::kLockName).has_value());
  TempFolder dir;
  TempFolder elsewhere;
  const std::string target = elsewhere.Path() + "/victim";
  // The link dangles on purpose: creating the lock file through it would make "victim" appear.
  std::filesystem::create_symlink(target, dir.Path() + "/" + std::string(FolderLock::kLockName));
  std::string error;
  EXPECT_FALSE(FolderLock::Take(dir.Path(), error).has_value());
  EXPECT_NE(error.find("cannot make the lock file"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(FolderLock, AFolderThatCannotHoldTheLockFileIsReported) {
  std::string error;
  EXPECT_FALSE(FolderLock::Take("/nonexistent-velmora-folder", error).has_value());
  EXPECT_NE(error.find("cannot make the lock file .velmora.lock"), std::string::npos) << error;
}

}  // namespace
}  // namespace velmora
