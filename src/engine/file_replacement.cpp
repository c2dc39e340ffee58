#include "engine/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/runtime_state.h"
#include "engine/temporary_files.h"
#include "platform/engine/files.h"

namespace engine::detail {

namespace fs = std::filesystem;

FileReplacement::FileReplacement(std::string target, RuntimeState* state)
    : target_(std::move(target)), state_(state) {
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

  // The name tells a later start which process wrote it (temporary_files.h).
  temporary_ = files::TemporaryNameFor(path);
  fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) Fail(errno);
}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  fd_ = -1;
  temporary_.clear();
}

void FileReplacement::Fail(int error) const { Fail(std::strerror(error)); }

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
  if (fd_ < 0) return;
  if (::fsync(fd_) != 0) Fail(errno);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0) Fail(errno);
}

void FileReplacement::Commit() {
  Sync();
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
  temporary_.clear();
  if (state_) {
    std::lock_guard lock(state_->faultsMutex);
    if (state_->faults.diskFreeBytes) {
      // The replaced copy gives its space back.
      std::uint64_t freeBytes = *state_->faults.diskFreeBytes - std::min(*state_->faults.diskFreeBytes, written_);
      freeBytes += replacedSize_;
      state_->faults.diskFreeBytes = freeBytes;
    }
  }
}

}  // namespace engine::detail
