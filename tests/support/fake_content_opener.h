// A fake content opener for unit tests: it records each path it is handed
// and, at that moment, whether a file was there and its bytes, so a test
// can tell that the copy was complete before the hand-off. It answers with
// the outcome the test sets (by default: an app took the file).
//
// Constructing a FakeContentOpener installs it as the process's content
// opener; destroying it uninstalls it again.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content_opener.h"

namespace fakes {

class FakeContentOpener : public content_opener::ContentOpener {
 public:
  struct HandOff {
    std::string path;
    // The file's bytes when it was handed over; none when no file was there.
    std::optional<std::string> content;
  };

  FakeContentOpener();
  ~FakeContentOpener() override;
  FakeContentOpener(const FakeContentOpener&) = delete;
  FakeContentOpener& operator=(const FakeContentOpener&) = delete;

  // When set, Open throws std::runtime_error with this text.
  std::optional<std::string> throwText;
  // What Open answers.
  content_opener::HandOff answer{content_opener::Result::Opened, {}, packages::Problem::None, {}};

  const std::vector<HandOff>& handOffs() const { return handOffs_; }
  std::vector<std::string> paths() const;

  content_opener::HandOff Open(const std::string& path) override;
  // Records and answers as Open does; while `holdInstalls` is set, the
  // hand-off is not done and waits for another install until Release.
  std::unique_ptr<content_opener::PendingHandOff> Start(const std::string& path) override;

  bool holdInstalls = false;
  void Release() { *released_ = true; }
  bool ShowFolder(const std::string& path) override;
  // The paths given to ShowFolder, in order.
  std::vector<std::string> foldersShown;

 private:
  std::vector<HandOff> handOffs_;
  std::shared_ptr<bool> released_ = std::make_shared<bool>(false);
};

}  // namespace fakes
