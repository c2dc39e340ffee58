// Looks through an opened package: checks its entries against the rules,
// finds its packs (each folder that holds manifest.json, the outermost one
// when folders nest) and reads their manifests. The installer unpacks from
// the scan; the package reader reports it.
#pragma once

#include <string>
#include <vector>

#include "desktop/packages/manifest.h"
#include "desktop/packages/package_rules.h"
#include "desktop/packages/zip_archive.h"
#include "platform/package_reader.h"

namespace packages {

struct ScannedPack {
  std::vector<std::string> folder;  // the pack's folder in the package, as parts
  Manifest manifest;
  // The pack's entries, with their paths relative to the pack's folder.
  struct Item {
    const ZipEntry* entry;
    std::vector<std::string> path;
  };
  std::vector<Item> items;
};

struct Scan {
  Problem problem = Problem::None;
  std::string detail;
  std::vector<ScannedPack> packs;

  bool ok() const { return problem == Problem::None; }
  // What the package reader reports of it.
  Contents AsContents() const;
};

// The archive must outlive the scan: the items point into its entries.
Scan ScanPackage(const ZipArchive& archive, const PackageLimits& limits = {});

// Opens and scans; an archive that does not open is NotAnArchive.
Contents ReadPackageFile(const std::string& path, const PackageLimits& limits = {});
Contents ReadPackageBytes(std::span<const std::uint8_t> bytes, const PackageLimits& limits = {});

}  // namespace packages
