#include "desktop/packages/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace packages {

namespace {

// How often a held lock is tried again. flock has no wait with a way out,
// so the waiting is done in short turns that a stop request ends.
constexpr auto kRetry = std::chrono::milliseconds(50);

bool TryLock(int fd, const std::string& path) {
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return false;
    if (errno != EINTR) throw FolderError(errno, "cannot lock the game folder " + path);
  }
  return true;
}

}  // namespace

FolderLock::FolderLock(const FolderHandle& folder, const std::function<void()>& onWaiting, std::stop_token stop) {
  // A description of its own: the lock belongs to it, not to the folder's
  // other users in this process.
  fd_ = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) throw FolderError(errno, "cannot open the game folder " + folder.path());
  try {
    if (TryLock(fd_, folder.path())) return;
    if (onWaiting) onWaiting();
    std::mutex mutex;
    std::condition_variable_any wake;
    while (true) {
      {
        std::unique_lock lock(mutex);
        wake.wait_for(lock, stop, kRetry, [] { return false; });
      }
      if (stop.stop_requested()) throw Cancelled();
      if (TryLock(fd_, folder.path())) return;
    }
  } catch (...) {
    ::close(fd_);
    throw;
  }
}

FolderLock::FolderLock(const std::string& folder) : FolderLock(FolderHandle::Open(folder), nullptr) {}

std::unique_ptr<FolderLock> FolderLock::Try(const FolderHandle& folder) {
  std::unique_ptr<FolderLock> lock(new FolderLock());
  lock->fd_ = ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock->fd_ < 0) throw FolderError(errno, "cannot open the game folder " + folder.path());
  if (!TryLock(lock->fd_, folder.path())) return nullptr;
  return lock;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace packages
