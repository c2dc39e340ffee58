#include "support/fake_gallery.h"

#include <stdexcept>

namespace fakes {

FakeGallery::FakeGallery() { gallery::Install(this); }
FakeGallery::~FakeGallery() { gallery::Install(nullptr); }

std::vector<std::string> FakeGallery::names() const {
  std::vector<std::string> out;
  for (const Saved& call : calls_) out.push_back(call.album + "/" + call.fileName);
  return out;
}

void FakeGallery::SaveImage(std::span<const std::uint8_t> bytes, const std::string& album,
                            const std::string& fileName, gallery::SaveCompletion done) {
  calls_.push_back({album, fileName, std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
  if (throwText) throw std::runtime_error(*throwText);
  done(answer);
}

}  // namespace fakes
