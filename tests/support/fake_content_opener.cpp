#include "support/fake_content_opener.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fakes {

FakeContentOpener::FakeContentOpener() { content_opener::Install(this); }
FakeContentOpener::~FakeContentOpener() { content_opener::Install(nullptr); }

std::vector<std::string> FakeContentOpener::paths() const {
  std::vector<std::string> out;
  for (const HandOff& handOff : handOffs_) out.push_back(handOff.path);
  return out;
}

content_opener::HandOff FakeContentOpener::Open(const std::string& path) {
  HandOff handOff{path, std::nullopt};
  if (std::ifstream file(path, std::ios::binary); file) {
    std::stringstream bytes;
    bytes << file.rdbuf();
    handOff.content = bytes.str();
  }
  handOffs_.push_back(std::move(handOff));
  if (throwText) throw std::runtime_error(*throwText);
  return answer;
}

namespace {

class HeldHandOff : public content_opener::PendingHandOff {
 public:
  HeldHandOff(content_opener::HandOff answer, std::shared_ptr<bool> released)
      : answer_(std::move(answer)), released_(std::move(released)) {}
  bool done() const override { return *released_; }
  bool waiting() const override { return !*released_; }
  content_opener::HandOff result() override { return answer_; }

 private:
  content_opener::HandOff answer_;
  std::shared_ptr<bool> released_;
};

}  // namespace

std::unique_ptr<content_opener::PendingHandOff> FakeContentOpener::Start(const std::string& path) {
  content_opener::HandOff answered = Open(path);
  if (!holdInstalls) return std::make_unique<content_opener::detail::FinishedHandOff>(std::move(answered));
  *released_ = false;
  return std::make_unique<HeldHandOff>(std::move(answered), released_);
}

bool FakeContentOpener::ShowFolder(const std::string& path) {
  foldersShown.push_back(path);
  return true;
}

}  // namespace fakes
