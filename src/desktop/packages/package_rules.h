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
  std::uint64_t maxEntries = 20000;  // of the whole package, packages inside it included
  std::uint64_t maxTotalBytes = 1ull << 30;  // unpacked, all entries together
  // Compression ratio allowed to an entry of at least `ratioFloorBytes`,
  // and to the whole package (all it unpacks to against its own size) once
  // that is as large: text packs well (about 10:1), a zip bomb by
  // thousands, and many entries just under the floor are caught as one.
  std::uint64_t maxRatio = 200;
  std::uint64_t ratioFloorBytes = 1 << 20;
  std::uint64_t maxManifestBytes = 1 << 20;
  // Folders inside folders, in an entry's name: packs are shallow, and a
  // deep tree would only be there to wear out whoever walks it.
  std::uint64_t maxFolderDepth = 64;
};

struct RuleBreach {
  Problem problem;
  std::string detail;
};

// An entry's name split into its parts ("a/b/" gives "a", "b"), or the
// reason it is unsafe: empty, absolute (a leading "/" or a drive), a ".",
// ".." or empty part, a part longer than a file name may be (255 bytes), a
// backslash or a control character.
struct EntryPath {
  std::vector<std::string> parts;
  std::string problem;  // empty when the name is safe
};
EntryPath SplitEntryName(const std::string& name);

// What a package unpacks to so far, over all its archives.
struct PackageTotals {
  std::uint64_t entries = 0;
  std::uint64_t unpackedBytes = 0;
};

// The first rule the archive's entries break, if any; their count and
// sizes are added to `totals`, which the limits count against.
std::optional<RuleBreach> CheckEntries(const std::vector<ZipEntry>& entries, const PackageLimits& limits,
                                       PackageTotals& totals);

// Whether the whole package, `packageBytes` in size, unpacks to too much
// for its size.
std::optional<RuleBreach> CheckRatio(const PackageTotals& totals, std::uint64_t packageBytes,
                                     const PackageLimits& limits);

}  // namespace packages
