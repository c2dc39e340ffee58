#include "engine/temporary_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "engine/error_text.h"
#include "platform/engine/log.h"

namespace engine::files {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarker = ".tmp-";

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

int Flock(int fd, int operation) {
  while (true) {
    if (::flock(fd, operation) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

enum class Removal { Removed, Held, Failed };

// Removes the file if no writer holds its lock. The lock is taken before
// the file goes, so a writer that has just created it finds it nameless
// once it gets the lock.
Removal RemoveUnlessHeld(const fs::path& path, std::string& problem) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Removal::Held;  // gone meanwhile: renamed into place, or removed
    problem = detail::ErrorText(errno);
    return Removal::Failed;
  }
  Removal outcome = Removal::Held;
  struct stat opened {};
  struct stat named {};
  // A file system without locks cannot say whether a writer holds it.
  if (Flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
      ::lstat(path.c_str(), &named) == 0 && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev) {
    if (::unlink(path.c_str()) == 0) {
      outcome = Removal::Removed;
    } else if (errno != ENOENT) {
      problem = detail::ErrorText(errno);
      outcome = Removal::Failed;
    }
  }
  ::close(fd);
  return outcome;
}

}  // namespace

std::string TemporaryNameFor(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return (target.parent_path() / ("." + target.filename().string() + std::string(kMarker) + std::to_string(::getpid()) +
                                  "-" + std::to_string(counter.fetch_add(1))))
      .string();
}

bool IsTemporaryName(std::string_view fileName) {
  // `.` NAME `.tmp-` PID `-` N, with a non-empty NAME.
  if (fileName.size() < 2 || fileName.front() != '.') return false;
  const std::size_t marker = fileName.rfind(kMarker);
  if (marker == std::string_view::npos || marker < 2) return false;
  const std::string_view tail = fileName.substr(marker + kMarker.size());
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos) return false;
  return AllDigits(tail.substr(0, dash)) && AllDigits(tail.substr(dash + 1));
}

bool LockNewTemporary(int fd) {
  if (Flock(fd, LOCK_EX) != 0) return true;  // no locks here: the file stays unlocked
  struct stat info {};
  return ::fstat(fd, &info) != 0 || info.st_nlink > 0;
}

std::size_t RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return 0;  // no folder yet: nothing was ever written there
  std::size_t removed = 0;
  for (const fs::directory_entry& entry : entries) {
    if (!IsTemporaryName(entry.path().filename().string())) continue;
    std::error_code kind;
    if (!fs::is_regular_file(entry.symlink_status(kind))) continue;
    std::string problem;
    switch (RemoveUnlessHeld(entry.path(), problem)) {
      case Removal::Removed: ++removed; break;
      case Removal::Held: break;
      case Removal::Failed:
        log::Warning("Cannot remove the stale temporary file " + entry.path().string() + ": " + problem);
        break;
    }
  }
  if (removed > 0) log::Info("Removed " + std::to_string(removed) + " stale temporary files from " + folder.string());
  return removed;
}

}  // namespace engine::files
