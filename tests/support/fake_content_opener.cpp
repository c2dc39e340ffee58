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

}  // namespace fakes
