// The lock that makes installs (and anything else that changes the game's
// pack folders or lists) into one game folder take turns, across
// processes: an flock on the game folder itself, held while the lock
// lives. The lock is tried at once; when another holds it, `onWaiting` is
// called once, straight away, so the user can be told, and then the lock
// is waited for until it is free or `stop` is requested.
//
// Locks of one process are not shared: taking a second lock on a folder
// this process holds already waits for ever, so callers never nest them.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>

#include "desktop/packages/folder_handle.h"

namespace packages {

// The wait for the lock, or an install, was cancelled.
class Cancelled : public std::runtime_error {
 public:
  Cancelled() : std::runtime_error("cancelled") {}
};

class FolderLock {
 public:
  // Throws FolderError, or Cancelled.
  FolderLock(const FolderHandle& folder, const std::function<void()>& onWaiting, std::stop_token stop = {});
  // The folder by its path, waited for without a word; throws FolderError
  // (a std::system_error) when it cannot be opened or locked.
  explicit FolderLock(const std::string& folder);
  // Only tries: nullptr when another holds the lock. Throws FolderError.
  static std::unique_ptr<FolderLock> Try(const FolderHandle& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  FolderLock() = default;
  int fd_ = -1;
};

}  // namespace packages
