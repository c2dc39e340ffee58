// A fresh temporary folder per test, with helpers to make packages in it,
// the shipped packages' paths, and a snapshot of a folder tree to show that
// something was left unchanged.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "zip_builder.h"

namespace package_test {

namespace fs = std::filesystem;

inline fs::path ShippedPackage(const std::string& name) { return fs::path(ADDONS_SOURCE_DIR) / "assets" / name; }

inline std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every path under `root` with its type and contents, hidden ones included.
inline std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> tree;
  std::error_code error;
  if (!fs::exists(root, error)) return tree;
  for (auto it = fs::recursive_directory_iterator(root, error); it != fs::recursive_directory_iterator(); ++it) {
    const std::string relative = fs::relative(it->path(), root).string();
    if (it->is_symlink()) tree[relative] = "link -> " + fs::read_symlink(it->path()).string();
    else if (it->is_directory()) tree[relative] = "folder";
    else tree[relative] = ReadText(it->path());
  }
  return tree;
}

class PackageFixture : public ::testing::Test {
 protected:
  PackageFixture() {
    std::string pattern = (fs::temp_directory_path() / "addons-packages-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = pattern;
  }
  ~PackageFixture() override {
    std::error_code error;
    fs::remove_all(root_, error);
  }

  const fs::path& root() const { return root_; }

  fs::path Make(const std::string& name, const ZipBuilder& zip) const {
    const fs::path path = root_ / name;
    zip.Write(path.string());
    return path;
  }
  fs::path MakeRaw(const std::string& name, const std::string& bytes) const {
    const fs::path path = root_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

 private:
  fs::path root_;
};

}  // namespace package_test
