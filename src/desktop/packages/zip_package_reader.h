// The desktop's package reader: reads packages with libzip, by the rules
// of package_scan.
#pragma once

#include "desktop/packages/package_rules.h"
#include "platform/package_reader.h"

namespace packages {

class ZipPackageReader : public PackageReader {
 public:
  explicit ZipPackageReader(PackageLimits limits = {}) : limits_(limits) {}

  Contents Read(std::span<const std::uint8_t> bytes) override;
  Contents ReadFile(const std::string& path) override;

 private:
  PackageLimits limits_;
};

}  // namespace packages
