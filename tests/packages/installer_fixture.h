// A game folder in a fresh temporary folder, and the packs the installer
// tests install into it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "package_fixture.h"

namespace package_test {

class InstallerTest : public PackageFixture {
 protected:
  InstallerTest() { fs::create_directories(Game()); }
  fs::path Game() const { return root() / "com.mojang"; }

  // A resource pack "Look" of the given version whose files say which copy
  // they belong to.
  fs::path LookPack(const std::string& version, const std::string& mark) {
    ZipBuilder zip;
    zip.Manifest("", "Look", U("look"), "resources", version)
        .File("textures/a.txt", "a " + mark)
        .File("textures/" + mark + ".txt", mark);
    return Make("look-" + mark + ".mcpack", zip);
  }
  std::vector<std::string> Entries(const fs::path& folder) const {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& item : fs::directory_iterator(folder, error)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace package_test
