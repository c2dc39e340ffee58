#include "engine/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/error_text.h"
#include "engine/runtime_state.h"
#include "engine/temporary_files.h"
#include "platform/engine/files.h"

namespace engine::detail {

namespace fs = std::filesystem;

namespace {

// Tries for a fresh name this often: names clash only with another
// instance that has the same process id (in another pid namespace) or when
// a clean-up takes a file away as it is made.
constexpr int kNameAttempts = 16;
}  // namespace

FileReplacement::FileReplacement(std::string target, RuntimeState* state) : target_(std::move(target)), state_(state) {
  if (target_.empty()) throw files::IoError("Cannot write file: no path given");
  const fs::path path(target_);
  if (!path.has_filename()) Fail("the path names a folder");
  if (state_) {
    std::lock_guard lock(state_->faultsMutex);
    if (state_->faults.dataReadOnly && PathIsUnder(target_, state_->options.dataPath)) Fail(EROFS);
    if (state_->faults.diskFreeBytes) allowed_ = *state_->faults.diskFreeBytes;
  }
  struct stat old {};
  replacing_ = ::stat(target_.c_str(), &old) == 0;
  if (replacing_ && S_ISDIR(old.st_mode)) Fail(EISDIR);
  replacedSize_ = replacing_ ? static_cast<std::uint64_t>(old.st_size) : 0;
  CreateLocked(path);
}

void FileReplacement::CreateLocked(const fs::path& target) {
  for (int attempt = 1;; ++attempt) {
    std::string name = files::TemporaryNameFor(target);
    const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST && attempt < kNameAttempts) continue;
      Fail(errno);
    }
    if (files::LockNewTemporary(fd)) {
      fd_ = fd;
      temporary_ = std::move(name);
      return;
    }
    ::close(fd);
    if (attempt >= kNameAttempts) Fail("its temporary file was removed as it was made");
  }
}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() {
  // Removed while still locked, so no clean-up looks at it meanwhile.
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  temporary_.clear();
}

void FileReplacement::Fail(int error) const { Fail(ErrorText(error)); }

void FileReplacement::Fail(const std::string& reason) const {
  throw files::IoError("Cannot write file: " + reason + ": " + target_);
}

void FileReplacement::Write(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (room() == 0) Fail(ENOSPC);
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() - done, room()));
    const ssize_t n = ::write(fd_, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    done += static_cast<std::size_t>(n);
    written_ += static_cast<std::uint64_t>(n);
  }
}

void FileReplacement::Sync() {
  if (synced_) return;
  if (::fsync(fd_) != 0) Fail(errno);
  synced_ = true;
}

void FileReplacement::SyncFolder() const {
  bool fails = false;
  if (state_) {
    std::lock_guard lock(state_->faultsMutex);
    fails = state_->faults.folderSyncFails;
  }
  const fs::path folder = fs::path(target_).parent_path();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (fails) {
      error = EIO;
    } else if (::fsync(fd) != 0) {
      error = errno;
    }
    ::close(fd);
  }
  if (error != 0) Fail("cannot sync its folder: " + ErrorText(error));
}

void FileReplacement::Commit() {
  Sync();
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  temporary_.clear();
  // The file has its name: the lock may go.
  ::close(std::exchange(fd_, -1));
  if (state_) {
    std::lock_guard lock(state_->faultsMutex);
    if (state_->faults.diskFreeBytes) {
      // The replaced copy gives its space back.
      std::uint64_t freeBytes = *state_->faults.diskFreeBytes - std::min(*state_->faults.diskFreeBytes, written_);
      freeBytes += replacedSize_;
      state_->faults.diskFreeBytes = freeBytes;
    }
  }
  SyncFolder();
}

}  // namespace engine::detail
