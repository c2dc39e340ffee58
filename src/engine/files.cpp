#include "platform/engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/runtime_state.h"

namespace engine::files {

namespace fs = std::filesystem;

std::string PersistentDataPath() { return detail::RequireState("PersistentDataPath").options.dataPath; }

std::string StreamingAssetsPath() { return detail::RequireState("StreamingAssetsPath").options.assetsPath; }

std::string Combine(std::string_view first, std::string_view second) {
  if (second.empty()) return std::string(first);
  if (first.empty() || second.front() == '/') return std::string(second);
  std::string out(first);
  // Exactly one separator between the parts; a root stays a root.
  while (out.size() > 1 && out.back() == '/') out.pop_back();
  if (out.back() != '/') out += '/';
  out += second;
  return out;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw IoError("Cannot write file: " + reason + ": " + path);
}

std::string TemporaryNameFor(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return (target.parent_path() / ("." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                  std::to_string(counter.fetch_add(1))))
      .string();
}

// Writes all bytes, or fails with errno set; `allowed` bytes at most, after
// which it fails as a full disk does.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes, std::uint64_t allowed) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (done >= allowed) {
      errno = ENOSPC;
      return false;
    }
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() - done, allowed - done));
    const ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  if (path.empty()) throw IoError("Cannot write file: no path given");
  const fs::path target(path);
  if (!target.has_filename()) Fail(path, "the path names a folder");

  auto* state = detail::CurrentState();
  std::uint64_t allowed = UINT64_MAX;
  if (state) {
    std::lock_guard lock(state->faultsMutex);
    if (state->faults.dataReadOnly && detail::PathIsUnder(path, state->options.dataPath))
      Fail(path, std::strerror(EROFS));
    if (state->faults.diskFreeBytes) allowed = *state->faults.diskFreeBytes;
  }

  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode)) Fail(path, std::strerror(EISDIR));

  const std::string temporary = TemporaryNameFor(target);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path, std::strerror(errno));
  auto abandon = [&](int error) {
    ::close(fd);
    ::unlink(temporary.c_str());
    Fail(path, std::strerror(error));
  };
  if (!WriteAll(fd, bytes, allowed)) abandon(errno);
  if (::fsync(fd) != 0) abandon(errno);
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(path, std::strerror(error));
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    Fail(path, std::strerror(error));
  }
  if (state) {
    std::lock_guard lock(state->faultsMutex);
    if (state->faults.diskFreeBytes) {
      // The replaced copy gives its space back.
      std::uint64_t freeBytes = *state->faults.diskFreeBytes - bytes.size();
      if (replacing) freeBytes += static_cast<std::uint64_t>(old.st_size);
      state->faults.diskFreeBytes = freeBytes;
    }
  }
}

}  // namespace engine::files
