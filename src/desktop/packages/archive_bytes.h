// The bytes of an archive, read at any offset by any number of readers at
// once: a file held open by its descriptor (read with pread, so readers on
// several threads never share a file position) or bytes in memory held by
// the caller. The archive readers and the structure check read through it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace packages {

class ArchiveBytes {
 public:
  virtual ~ArchiveBytes() = default;
  virtual std::uint64_t size() const = 0;
  // Copies up to `out.size()` bytes from `offset`; returns how many (fewer
  // only at the end); throws ArchiveError when the file cannot be read.
  virtual size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const = 0;
};

// Takes the descriptor; it is closed with the last reader.
std::shared_ptr<const ArchiveBytes> FileBytes(int fd);
// The bytes must outlive every reader.
std::shared_ptr<const ArchiveBytes> MemoryBytes(std::span<const std::uint8_t> bytes);

}  // namespace packages
