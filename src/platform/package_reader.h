// The package reader: looks inside an add-on package (a .mcpack or
// .mcaddon file, both zip archives) without unpacking it, and says whether
// it is one the game can take: it opens as an archive, no entry could leave
// the package's folder, it stays within sane sizes, and every pack in it (a
// folder holding manifest.json) has a manifest that can be read.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace packages {

// Where the game keeps a pack, by the modules of its manifest.
enum class PackKind {
  Behavior,   // data or script modules: behavior_packs/
  Resources,  // resources modules: resource_packs/
  Skins,      // skin_pack modules: skin_packs/
};

struct PackInfo {
  std::string folder;  // the pack's folder inside the package; empty for its root
  std::string name;
  std::string uuid;
  std::string version;  // "1.0.0"
  PackKind kind = PackKind::Resources;
};

enum class Problem {
  None,
  NotAnArchive,  // empty, cut short or not a zip archive at all
  UnsafeEntry,   // an entry that is absolute, climbs out with "..", is a link or a device
  TooLarge,      // past the limits of total size, entry count or compression ratio
  NoManifest,    // no folder of the package holds a manifest.json
  BadManifest,   // a manifest that cannot be read or says nothing usable
};

struct Contents {
  Problem problem = Problem::None;
  // What is wrong, in English, naming the entry; for the log.
  std::string detail;
  std::vector<PackInfo> packs;

  bool ok() const { return problem == Problem::None; }
};

// Safe to use from any thread: the exporter looks at a package on a
// background job.
class PackageReader {
 public:
  virtual ~PackageReader() = default;
  // A package held in memory.
  virtual Contents Read(std::span<const std::uint8_t> bytes) = 0;
  // A package file of the app's storage.
  virtual Contents ReadFile(const std::string& path) = 0;
  // A picture file of the pack's icon (the pack_icon.png of its folder in
  // the package at `packagePath`), for the screens to draw; empty when the
  // pack has none that is a whole PNG picture.
  virtual std::string PackIcon(const std::string& packagePath, const PackInfo& pack) = 0;
};

PackageReader& Instance();
void Install(PackageReader* reader);

}  // namespace packages
