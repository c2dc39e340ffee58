// A zip archive opened for reading through libzip: the entries as the
// archive declares them (name, sizes, what kind of file the entry says it
// is, whether either of its headers says it is encrypted) and their
// contents, read with a cap. Opening checks the archive's structure
// (zip_layout.h). Nothing here decides whether an entry is safe;
// package_rules does that.
//
// One reader is used by one thread at a time; Reopen gives another reader
// of the same bytes for another thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "desktop/packages/archive_bytes.h"

struct zip;

namespace packages {

// The archive cannot be opened or an entry cannot be read; what() says why.
class ArchiveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class EntryType { File, Folder, Link, Device, Other };

struct ZipEntry {
  std::uint64_t index = 0;
  std::string name;  // as stored, UTF-8
  std::uint64_t size = 0;            // uncompressed, as declared
  std::uint64_t compressedSize = 0;  // as declared
  EntryType type = EntryType::File;
  bool encrypted = false;
};

class ZipArchive {
 public:
  // Opens a file, or bytes held by the caller (which must outlive the
  // archive). Both check the archive's structure. Throw ArchiveError.
  static ZipArchive OpenFile(const std::string& path);
  static ZipArchive OpenBytes(std::span<const std::uint8_t> bytes);
  static ZipArchive Open(std::shared_ptr<const ArchiveBytes> bytes);

  // Another reader of the same archive, with the same entries.
  ZipArchive Reopen() const;
  // The entry copied into an unnamed temporary file and opened as an
  // archive of its own: a package inside a package. The same checks as
  // Read; throws ArchiveError.
  ZipArchive OpenInner(const ZipEntry& entry, std::uint64_t maxBytes) const;

  // The archive's own size in bytes.
  std::uint64_t byteSize() const { return bytes_->size(); }

  ZipArchive(ZipArchive&&) noexcept = default;
  ZipArchive& operator=(ZipArchive&&) noexcept = default;
  ~ZipArchive();

  const std::vector<ZipEntry>& entries() const { return entries_; }

  // The entry's whole contents; throws ArchiveError when it cannot be read
  // (a bad checksum included) or holds more than `maxBytes`.
  std::vector<std::uint8_t> Read(const ZipEntry& entry, std::uint64_t maxBytes) const;

  // Streams the entry to `sink` in pieces; the same checks as Read.
  template <class Sink>
  void ReadInPieces(const ZipEntry& entry, std::uint64_t maxBytes, Sink&& sink) const {
    ReadWith(entry, maxBytes, [&](std::span<const std::uint8_t> piece) { sink(piece); });
  }

 private:
  struct Closer {
    void operator()(zip* archive) const;
  };
  ZipArchive(std::shared_ptr<const ArchiveBytes> bytes, zip* archive);
  static zip* OpenReader(const std::shared_ptr<const ArchiveBytes>& bytes);
  void ReadWith(const ZipEntry& entry, std::uint64_t maxBytes,
                const std::function<void(std::span<const std::uint8_t>)>& sink) const;

  std::shared_ptr<const ArchiveBytes> bytes_;
  std::unique_ptr<zip, Closer> archive_;
  std::vector<ZipEntry> entries_;
};

}  // namespace packages
