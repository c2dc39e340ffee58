// The pack icons of packages, for the screens: a pack's pack_icon.png read
// out of its package (a package inside the package too), checked to be a
// whole PNG picture, and kept as a file (kept_files.h).
#pragma once

#include <cstdint>
#include <string>

#include "desktop/packages/kept_files.h"
#include "platform/package_reader.h"

namespace packages {

class PackIcons {
 public:
  // The icon's file; empty when the pack has no whole pack_icon.png or it
  // cannot be kept.
  std::string IconOf(const std::string& packagePath, const PackInfo& pack);

  // Icons larger than this are not read.
  static constexpr std::uint64_t kMaxIconBytes = 4u << 20;

 private:
  KeptFiles files_{"icons"};
};

}  // namespace packages
