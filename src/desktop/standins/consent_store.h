// Where the stand-in consent SDK remembers the user's answer across runs,
// as the real SDK keeps it in the app's storage: a small JSON file,
// {"consent":"accepted"} or {"consent":"rejected"}. A file that is missing
// or cannot be understood means no remembered answer.
#pragma once

#include <optional>
#include <string>

namespace standins {

enum class ConsentAnswer { Accepted, Rejected };

class ConsentStore {
 public:
  explicit ConsentStore(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  std::optional<ConsentAnswer> Load() const;
  // Writes the answer; throws engine::files::IoError when it cannot.
  void Save(ConsentAnswer answer) const;

 private:
  std::string path_;
};

}  // namespace standins
