// Looks through an opened package: checks its entries against the rules,
// finds its packs (each folder that holds manifest.json, the outermost one
// when folders nest) and reads their manifests. A .mcpack file of the
// package outside every pack's folder is a package inside the package (the
// form the game's own import takes for an .mcaddon): its packs are found
// the same way, under the same rules, and the limits count the whole. One
// level only: a package inside one of those is a plain file of its pack.
// The installer unpacks from the scan; the package reader reports it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "desktop/packages/manifest.h"
#include "desktop/packages/package_rules.h"
#include "desktop/packages/zip_archive.h"
#include "platform/package_reader.h"

namespace packages {

struct ScannedPack {
  // The archive the pack is in: the package, or a package inside it.
  const ZipArchive* archive = nullptr;
  // The pack's folder in the package, as parts; a package inside the
  // package is the first part ("look.mcpack").
  std::vector<std::string> folder;
  Manifest manifest;
  // The pack's entries, with their paths relative to the pack's folder.
  struct Item {
    const ZipEntry* entry;
    std::vector<std::string> path;
  };
  std::vector<Item> items;
  std::uint64_t bytes = 0;  // unpacked, all items together
};

struct Scan {
  Problem problem = Problem::None;
  std::string detail;
  std::vector<ScannedPack> packs;
  // The packages inside the package, held for the packs that are in them.
  std::vector<std::unique_ptr<ZipArchive>> inner;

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
