// The rules a package must keep before anything of it is unpacked: every
// entry a plain file or folder whose name stays inside the package's folder,
// and the whole within sane limits, so that a crafted archive can neither
// write outside the game's folders nor fill the disk.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "desktop/packages/zip_archive.h"
#include "platform/package_reader.h"

namespace packages {

struct PackageLimits {
  std::uint64_t maxEntries = 20000;
  std::uint64_t maxTotalBytes = 1ull << 30;  // unpacked, all entries together
  // Compression ratio allowed to an entry of at least `ratioFloorBytes`:
  // text packs well (about 10:1), a zip bomb by thousands.
  std::uint64_t maxRatio = 200;
  std::uint64_t ratioFloorBytes = 1 << 20;
  std::uint64_t maxManifestBytes = 1 << 20;
};

struct RuleBreach {
  Problem problem;
  std::string detail;
};

// An entry's name split into its parts ("a/b/" gives "a", "b"), or the
// reason it is unsafe: empty, absolute (a leading "/" or a drive), a ".",
// ".." or empty part, a backslash or a control character.
struct EntryPath {
  std::vector<std::string> parts;
  std::string problem;  // empty when the name is safe
};
EntryPath SplitEntryName(const std::string& name);

// The first rule the archive breaks, if any.
std::optional<RuleBreach> CheckEntries(const std::vector<ZipEntry>& entries, const PackageLimits& limits);

}  // namespace packages
