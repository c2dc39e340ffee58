#include "engine/temporary_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <system_error>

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

bool WriterIsGone(long pid) {
  if (pid == static_cast<long>(::getpid())) return false;
  // Signal 0 only asks whether the process exists. A process of another
  // user answers EPERM: it exists, so its file is left alone.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::string TemporaryNameFor(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  return (target.parent_path() / ("." + target.filename().string() + std::string(kMarker) +
                                  std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1))))
      .string();
}

std::optional<long> TemporaryFileWriter(std::string_view fileName) {
  // `.` NAME `.tmp-` PID `-` N, with a non-empty NAME.
  if (fileName.size() < 2 || fileName.front() != '.') return std::nullopt;
  const std::size_t marker = fileName.rfind(kMarker);
  if (marker == std::string_view::npos || marker < 2) return std::nullopt;
  const std::string_view tail = fileName.substr(marker + kMarker.size());
  const std::size_t dash = tail.find('-');
  if (dash == std::string_view::npos) return std::nullopt;
  const std::string_view pid = tail.substr(0, dash);
  if (!AllDigits(pid) || !AllDigits(tail.substr(dash + 1))) return std::nullopt;
  long value = 0;
  const auto parsed = std::from_chars(pid.data(), pid.data() + pid.size(), value);
  if (parsed.ec != std::errc() || value <= 0) return std::nullopt;
  return value;
}

std::size_t RemoveStaleTemporaries(const fs::path& folder) {
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return 0;  // no folder yet: nothing was ever written there
  std::size_t removed = 0;
  for (const fs::directory_entry& entry : entries) {
    const std::optional<long> writer = TemporaryFileWriter(entry.path().filename().string());
    if (!writer || !WriterIsGone(*writer)) continue;
    std::error_code kind;
    if (!entry.is_regular_file(kind)) continue;
    std::error_code failure;
    if (fs::remove(entry.path(), failure)) {
      ++removed;
    } else if (failure) {
      log::Warning("Cannot remove the stale temporary file " + entry.path().string() + ": " + failure.message());
    }
  }
  if (removed > 0)
    log::Info("Removed " + std::to_string(removed) + " stale temporary files from " + folder.string());
  return removed;
}

}  // namespace engine::files
