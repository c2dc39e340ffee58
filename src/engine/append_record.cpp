#include "engine/append_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

#include "engine/error_text.h"
#include "engine/runtime_state.h"
#include "platform/engine/files.h"

namespace engine::files {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw IoError("Cannot append to file: " + detail::ErrorText(error) + ": " + path);
}

// The length of the file up to and including its last newline: what is
// left when a half-written last line is taken off.
off_t WholeLinesLength(int fd, off_t size) {
  constexpr off_t kChunk = 4096;
  std::vector<char> buffer(kChunk);
  off_t end = size;
  while (end > 0) {
    const off_t start = std::max<off_t>(0, end - kChunk);
    const ssize_t n = ::pread(fd, buffer.data(), static_cast<std::size_t>(end - start), start);
    if (n <= 0) return size;  // unreadable: leave the file as it is
    for (ssize_t i = n; i > 0; --i)
      if (buffer[static_cast<std::size_t>(i - 1)] == '\n') return start + i;
    end = start;
  }
  return 0;
}

}  // namespace

void AppendRecord(const std::string& path, std::string_view record) {
  auto* state = detail::CurrentState();
  std::uint64_t allowed = UINT64_MAX;
  if (state) {
    std::lock_guard lock(state->faultsMutex);
    if (state->faults.dataReadOnly && detail::PathIsUnder(path, state->options.dataPath)) Fail(path, EROFS);
    if (state->faults.diskFreeBytes) allowed = *state->faults.diskFreeBytes;
  }

  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) Fail(path, errno);
  auto failClosing = [&](int error) {
    ::close(fd);
    Fail(path, error);
  };
  // Every writer of the file holds the lock from its look at the end of
  // the file to the end of its record (or of its undo), so a half line
  // found at the end is one a killed writer left, and an undo cuts only
  // what this writer added. The lock goes with the descriptor.
  while (::flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) failClosing(errno);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) failClosing(errno);
  off_t before = info.st_size;
  if (before > 0) {
    const off_t whole = WholeLinesLength(fd, before);
    if (whole != before && ::ftruncate(fd, whole) == 0) before = whole;
  }

  auto undo = [&](int error) {
    // Whatever part of the record got in goes again, so the file ends on a
    // whole line. If even that fails, the next append cuts it off.
    (void)::ftruncate(fd, before);
    failClosing(error);
  };
  std::size_t done = 0;
  while (done < record.size()) {
    if (done >= allowed) undo(ENOSPC);
    const std::size_t chunk = static_cast<std::size_t>(std::min<std::uint64_t>(record.size() - done, allowed - done));
    const ssize_t n = ::write(fd, record.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      undo(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) Fail(path, errno);

  if (state) {
    std::lock_guard lock(state->faultsMutex);
    if (state->faults.diskFreeBytes) state->faults.diskFreeBytes = *state->faults.diskFreeBytes - record.size();
  }
}

}  // namespace engine::files
