// A fake gallery plugin for unit tests: it keeps every picture it is given
// (album, file name and the bytes themselves), answers at once with the
// result the test sets, and can throw as a broken plugin would.
//
// Constructing a FakeGallery installs it as the process's gallery plugin;
// destroying it uninstalls it again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/gallery.h"

namespace fakes {

class FakeGallery : public gallery::Gallery {
 public:
  struct Saved {
    std::string album;
    std::string fileName;
    std::vector<std::uint8_t> bytes;
  };

  FakeGallery();
  ~FakeGallery() override;
  FakeGallery(const FakeGallery&) = delete;
  FakeGallery& operator=(const FakeGallery&) = delete;

  gallery::SaveResult answer = gallery::SaveResult::Saved;
  // When set, SaveImage throws std::runtime_error with this text.
  std::optional<std::string> throwText;

  // Every call, in order, whatever was answered.
  const std::vector<Saved>& calls() const { return calls_; }
  // The calls as "ALBUM/FILE".
  std::vector<std::string> names() const;

  void SaveImage(std::span<const std::uint8_t> bytes, const std::string& album, const std::string& fileName,
                 gallery::SaveCompletion done) override;

 private:
  std::vector<Saved> calls_;
};

}  // namespace fakes
