// One program per data folder. Two copies working in the same folder would
// each save what they hold in memory over the other's work, so a run holds
// an advisory lock on a file of the folder for as long as it lives. The
// system lets go of the lock when the process ends, however it ends, so a
// copy that was killed never locks out the next one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class FolderLock {
 public:
  // The lock's file: a leading "." keeps it apart from every BBS name.
  static constexpr std::string_view kLockName = ".velmora.lock";

  // Takes the lock of `folder` without waiting. Nothing, and the reason in
  // `error`, when another process holds it or the lock file cannot be made.
  // `busy`, when given, tells the first case from the others.
  static std::optional<FolderLock> Take(const std::string& folder, std::string& error, bool* busy = nullptr);
  // As Take, but blocked in the kernel while another process holds the
  // lock. A signal caught during the wait by a handler set without
  // SA_RESTART ends it: nothing, with `interrupted` set and no `error`.
  static std::optional<FolderLock> TakeWaiting(const std::string& folder, std::string& error, bool& interrupted);

  FolderLock(FolderLock&& other) noexcept : Fd_(other.Fd_) { other.Fd_ = -1; }
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : Fd_(fd) {}
  static std::optional<FolderLock> Lock(const std::string& folder, bool wait, std::string& error, bool& interrupted,
                                       bool* busy);
  int Fd_ = -1;
};

}  // namespace velmora
