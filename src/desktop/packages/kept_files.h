// Files made from other files for the screens (a pack's icon out of its
// package, a world's picture in another format), kept in a temporary
// folder of their own that goes with the object. Each is known by its
// source's path, its size and time of change and a key of the caller's,
// so that a source that changed gives a new file and no screen shows an
// old one.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace packages {

class KeptFiles {
 public:
  // `prefix` starts the folder's and the files' names ("icons").
  explicit KeptFiles(std::string prefix) : prefix_(std::move(prefix)) {}
  ~KeptFiles();
  KeptFiles(const KeptFiles&) = delete;
  KeptFiles& operator=(const KeptFiles&) = delete;

  // The file made from `source` (with `key`) by `make`, which writes it at
  // the path it is given and says whether it did; made once, and empty when
  // the source is not there or `make` failed. Safe from any thread.
  std::string Kept(const std::string& source, const std::string& key,
                   const std::function<bool(const std::string& path)>& make);

 private:
  std::string prefix_;
  std::mutex mutex_;
  std::filesystem::path folder_;
  std::map<std::string, std::string> known_;
  unsigned made_ = 0;
};

}  // namespace packages
