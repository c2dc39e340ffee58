// An exclusive lock on a folder, held for the object's life: the installs,
// removals and pack-list changes of one game folder take turns, also across
// processes (two `addons` commands at once). The lock is the folder's own
// flock, so nothing is written to take it; it ends with the process.
//
// Locks of one process are not shared: taking a second lock on a folder
// this process holds already waits for ever, so callers never nest them.
#pragma once

#include <string>

namespace packages {

class FolderLock {
 public:
  // Waits for the lock; throws std::system_error when the folder cannot be
  // opened or locked.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace packages
