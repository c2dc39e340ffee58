// The layout of a zip archive as its own records give it: the end record,
// the central directory and every entry's local header. libzip reads
// entries by the central directory alone; this is read beside it to check
// what libzip takes on trust:
// - each local header is where its central record says, under the same
//   name and method, with the same sizes unless a data descriptor follows
//   the data (archives written with `zip -fd`, or by a stream);
// - whether either header marks the entry encrypted;
// - that no entry's data overlaps another's or the central directory, which
//   is how a small archive is made to unpack to a huge size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "desktop/packages/archive_bytes.h"

namespace packages {

struct LayoutEntry {
  std::string name;
  bool encrypted = false;  // by the central record or the local header
  std::uint64_t localOffset = 0;
  std::uint64_t dataOffset = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
};

// The entries in the order of the central directory. Throws ArchiveError
// saying what does not hold.
std::vector<LayoutEntry> ReadLayout(const ArchiveBytes& bytes);

}  // namespace packages
