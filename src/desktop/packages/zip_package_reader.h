// The desktop's package reader: reads packages with libzip, by the rules
// of package_scan, and gives their packs' icons as files (pack_icons.h).
#pragma once

#include "desktop/packages/pack_icons.h"
#include "desktop/packages/package_rules.h"
#include "platform/package_reader.h"

namespace packages {

class ZipPackageReader : public PackageReader {
 public:
  explicit ZipPackageReader(PackageLimits limits = {}) : limits_(limits) {}

  Contents Read(std::span<const std::uint8_t> bytes) override;
  Contents ReadFile(const std::string& path) override;
  std::string PackIcon(const std::string& packagePath, const PackInfo& pack) override;

 private:
  PackageLimits limits_;
  PackIcons icons_;
};

}  // namespace packages
