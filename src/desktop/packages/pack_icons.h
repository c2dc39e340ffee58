// The pack icons of packages, for the screens: a pack's pack_icon.png read
// out of its package (a package inside the package too), checked to be a
// whole PNG picture, and kept as a file in a temporary folder of its own,
// which goes with the object. A package read again after it changed gives
// a new file, so that no screen shows an old icon.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

#include "platform/package_reader.h"

namespace packages {

class PackIcons {
 public:
  PackIcons() = default;
  ~PackIcons();
  PackIcons(const PackIcons&) = delete;
  PackIcons& operator=(const PackIcons&) = delete;

  // The icon's file; empty when the pack has no whole pack_icon.png or it
  // cannot be kept.
  std::string IconOf(const std::string& packagePath, const PackInfo& pack);

  // Icons larger than this are not read.
  static constexpr std::uint64_t kMaxIconBytes = 4u << 20;

 private:
  std::filesystem::path Folder();

  std::mutex mutex_;
  std::filesystem::path folder_;
  std::map<std::string, std::string> known_;  // by package, its state and the pack's folder
  unsigned written_ = 0;
};

}  // namespace packages
