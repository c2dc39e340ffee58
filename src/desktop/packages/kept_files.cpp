#include "desktop/packages/kept_files.h"

#include <stdlib.h>

#include <system_error>

namespace packages {

namespace fs = std::filesystem;

namespace {

// The source's size and time of change; empty when it is not there.
std::string StateOf(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return "";
  const auto time = fs::last_write_time(path, error);
  if (error) return "";
  return std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
}

}  // namespace

KeptFiles::~KeptFiles() {
  if (folder_.empty()) return;
  std::error_code error;
  fs::remove_all(folder_, error);
}

std::string KeptFiles::Kept(const std::string& source, const std::string& key,
                            const std::function<bool(const std::string& path)>& make) {
  const std::string state = StateOf(source);
  if (state.empty()) return "";
  const std::string known = source + "\n" + state + "\n" + key;
  std::lock_guard lock(mutex_);
  if (auto found = known_.find(known); found != known_.end()) return found->second;
  if (folder_.empty()) {
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / ("addons-" + prefix_ + "-XXXXXX")).string();
    if (error || !::mkdtemp(pattern.data())) return "";
    folder_ = pattern;
  }
  const std::string path = (folder_ / (prefix_ + "-" + std::to_string(++made_) + ".png")).string();
  std::string result;
  if (make(path)) {
    result = path;
  } else {
    std::error_code error;
    fs::remove(path, error);
  }
  known_[known] = result;
  return result;
}

}  // namespace packages
