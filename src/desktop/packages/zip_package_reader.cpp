#include "desktop/packages/zip_package_reader.h"

#include "desktop/packages/package_scan.h"

namespace packages {

Contents ZipPackageReader::Read(std::span<const std::uint8_t> bytes) { return ReadPackageBytes(bytes, limits_); }

Contents ZipPackageReader::ReadFile(const std::string& path) { return ReadPackageFile(path, limits_); }

std::string ZipPackageReader::PackIcon(const std::string& packagePath, const PackInfo& pack) {
  return icons_.IconOf(packagePath, pack);
}

}  // namespace packages
