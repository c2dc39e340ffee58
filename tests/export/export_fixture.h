// A small world for the exporters' tests: the runtime on fresh folders,
// the fake gallery, content opener and package reader installed, the selection state as at
// process start, and helpers to put assets and read files back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/SelectMod.h"
#include "export/SaveSkin.h"
#include "support/fake_content_opener.h"
#include "support/fake_game_link.h"
#include "support/fake_gallery.h"
#include "support/fake_package_reader.h"
#include "support/runtime_fixture.h"

namespace export_test {

// Bytes that no text editor would produce, so that a copy made through a
// text path or cut at a NUL shows.
inline std::string PackageBytes(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned state = seed * 2654435761u + 1;
  for (auto& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

inline std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  return names;
}

class ExportFixture : public RuntimeFixture {
 protected:
  // Enough frames for a read sent now to complete and its run to finish.
  void Settle() { frames(3); }

  std::string PutPackage(const std::string& name, std::size_t size, unsigned seed) {
    std::string bytes = PackageBytes(size, seed);
    PutAsset(name, bytes);
    return bytes;
  }

  std::filesystem::path DataFile(const std::string& name) const { return dataDir() / name; }

  fakes::FakeContentOpener opener;
  fakes::FakeGallery gallery;
  fakes::FakePackageReader reader;
  fakes::FakeGameLink gameLink;
};

}  // namespace export_test
