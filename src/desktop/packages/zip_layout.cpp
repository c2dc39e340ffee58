#include "desktop/packages/zip_layout.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "desktop/packages/zip_archive.h"

namespace packages {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kEnd64LocatorSignature = 0x07064b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
constexpr std::uint32_t kSaturated32 = 0xFFFFFFFF;
// A central directory is about a hundred bytes an entry; one this large
// is no package.
constexpr std::uint64_t kMaxDirectoryBytes = 64ull << 20;

constexpr std::uint16_t kFlagEncrypted = 1 << 0;
constexpr std::uint16_t kFlagDescriptor = 1 << 3;
constexpr std::uint16_t kFlagStrongEncryption = 1 << 6;
constexpr std::uint16_t kMethodAes = 99;

[[noreturn]] void Broken(const std::string& what) { throw ArchiveError("the archive is inconsistent: " + what); }

// Little-endian fields of a record read into memory.
class Record {
 public:
  explicit Record(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
  size_t size() const { return bytes_.size(); }
  bool Has(size_t at, size_t count) const { return at <= bytes_.size() && count <= bytes_.size() - at; }
  std::uint64_t Field(size_t at, size_t count) const {
    std::uint64_t value = 0;
    for (size_t i = count; i-- > 0;) value = (value << 8) | bytes_[at + i];
    return value;
  }
  std::uint16_t U16(size_t at) const { return static_cast<std::uint16_t>(Field(at, 2)); }
  std::uint32_t U32(size_t at) const { return static_cast<std::uint32_t>(Field(at, 4)); }
  std::uint64_t U64(size_t at) const { return Field(at, 8); }
  std::string Text(size_t at, size_t count) const {
    return std::string(reinterpret_cast<const char*>(bytes_.data() + at), count);
  }

 private:
  std::vector<std::uint8_t> bytes_;
};

Record ReadRecord(const ArchiveBytes& bytes, std::uint64_t offset, size_t count) {
  std::vector<std::uint8_t> out(count);
  if (offset > bytes.size() || bytes.ReadAt(offset, out) != count) Broken("a record lies past the end of the file");
  return Record(std::move(out));
}

std::uint64_t Sum(std::uint64_t a, std::uint64_t b) {
  if (b > UINT64_MAX - a) Broken("an offset is out of range");
  return a + b;
}

struct Directory {
  std::uint64_t entries = 0;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// The end record nearest the end of the file whose comment fits, and the
// zip64 end record it points to, if any.
Directory FindDirectory(const ArchiveBytes& bytes) {
  const std::uint64_t total = bytes.size();
  if (total < kEndSize) Broken("the file is too short to be an archive");
  const size_t tail = static_cast<size_t>(std::min<std::uint64_t>(total, kEndSize + 0xFFFF));
  const Record end = ReadRecord(bytes, total - tail, tail);
  std::optional<size_t> found;
  for (size_t at = tail - kEndSize + 1; at-- > 0;) {
    if (end.U32(at) != kEndSignature) continue;
    if (at + kEndSize + end.U16(at + 20) <= tail) {
      found = at;
      break;
    }
  }
  if (!found) Broken("no end of central directory record");
  const size_t at = *found;
  Directory directory{end.U16(at + 10), end.U32(at + 16), end.U32(at + 12)};
  const std::uint64_t endOffset = total - tail + at;
  if (endOffset >= 20) {
    const Record locator = ReadRecord(bytes, endOffset - 20, 20);
    if (locator.U32(0) == kEnd64LocatorSignature) {
      const Record end64 = ReadRecord(bytes, locator.U64(8), 56);
      if (end64.U32(0) != kEnd64Signature) Broken("the zip64 end record is not where its locator says");
      directory = {end64.U64(32), end64.U64(48), end64.U64(40)};
    }
  }
  if (directory.size > kMaxDirectoryBytes) Broken("the central directory is too large");
  if (Sum(directory.offset, directory.size) > endOffset) Broken("the central directory lies past its end record");
  if (directory.entries > directory.size / kCentralSize) Broken("the central directory is too short for its entries");
  return directory;
}

// The sizes and offset of a central record, from its zip64 extra field
// where the record's own fields are saturated.
void ApplyZip64(const Record& record, size_t extra, size_t extraLength, LayoutEntry& entry, bool wideSize,
                bool wideCompressed, bool wideOffset) {
  size_t at = extra;
  while (record.Has(at, 4) && at + 4 <= extra + extraLength) {
    const std::uint16_t id = record.U16(at);
    const std::uint16_t length = record.U16(at + 2);
    if (!record.Has(at + 4, length) || at + 4 + length > extra + extraLength) break;
    if (id == 0x0001) {
      size_t field = at + 4;
      const size_t fieldEnd = at + 4 + length;
      auto take = [&](bool wide, std::uint64_t& value) {
        if (!wide) return;
        if (field + 8 > fieldEnd) Broken("entry \"" + entry.name + "\" has a short zip64 field");
        value = record.U64(field);
        field += 8;
      };
      take(wideSize, entry.size);
      take(wideCompressed, entry.compressedSize);
      take(wideOffset, entry.localOffset);
      return;
    }
    at += 4 + length;
  }
  if (wideSize || wideCompressed || wideOffset) Broken("entry \"" + entry.name + "\" lacks its zip64 field");
}

}  // namespace

std::vector<LayoutEntry> ReadLayout(const ArchiveBytes& bytes) {
  const Directory directory = FindDirectory(bytes);
  const Record central = ReadRecord(bytes, directory.offset, static_cast<size_t>(directory.size));
  std::vector<LayoutEntry> entries;
  entries.reserve(static_cast<size_t>(directory.entries));
  size_t at = 0;
  for (std::uint64_t i = 0; i < directory.entries; ++i) {
    if (!central.Has(at, kCentralSize) || central.U32(at) != kCentralSignature) {
      Broken("central record " + std::to_string(i) + " is damaged");
    }
    const std::uint16_t flags = central.U16(at + 8);
    const std::uint16_t method = central.U16(at + 10);
    const std::uint32_t crc = central.U32(at + 16);
    const size_t nameLength = central.U16(at + 28);
    const size_t extraLength = central.U16(at + 30);
    const size_t commentLength = central.U16(at + 32);
    if (!central.Has(at + kCentralSize, nameLength + extraLength + commentLength)) {
      Broken("central record " + std::to_string(i) + " runs past the directory");
    }
    LayoutEntry entry;
    entry.name = central.Text(at + kCentralSize, nameLength);
    entry.compressedSize = central.U32(at + 20);
    entry.size = central.U32(at + 24);
    entry.localOffset = central.U32(at + 42);
    ApplyZip64(central, at + kCentralSize + nameLength, extraLength, entry, entry.size == kSaturated32,
               entry.compressedSize == kSaturated32, entry.localOffset == kSaturated32);
    at += kCentralSize + nameLength + extraLength + commentLength;

    const Record local = ReadRecord(bytes, entry.localOffset, kLocalSize);
    if (local.U32(0) != kLocalSignature) Broken("the local header of \"" + entry.name + "\" is missing");
    const std::uint16_t localFlags = local.U16(6);
    const std::uint16_t localMethod = local.U16(8);
    const size_t localNameLength = local.U16(26);
    const size_t localExtraLength = local.U16(28);
    const Record localName = ReadRecord(bytes, Sum(entry.localOffset, kLocalSize), localNameLength);
    if (localName.Text(0, localNameLength) != entry.name) {
      Broken("the local header of \"" + entry.name + "\" names another entry");
    }
    if (localMethod != method) Broken("the headers of \"" + entry.name + "\" disagree on its compression");
    if (!(localFlags & kFlagDescriptor)) {
      const std::uint32_t localCompressed = local.U32(18);
      const std::uint32_t localSize = local.U32(22);
      const bool sized = localCompressed != kSaturated32 && localSize != kSaturated32;
      if (local.U32(14) != crc || (sized && (localCompressed != entry.compressedSize || localSize != entry.size))) {
        Broken("the headers of \"" + entry.name + "\" disagree on its size or checksum");
      }
    }
    entry.encrypted = ((flags | localFlags) & (kFlagEncrypted | kFlagStrongEncryption)) != 0 ||
                      method == kMethodAes || localMethod == kMethodAes;
    entry.dataOffset = Sum(Sum(entry.localOffset, kLocalSize), localNameLength + localExtraLength);
    entries.push_back(std::move(entry));
  }

  // Every entry's data ends before the next entry begins.
  std::vector<size_t> order(entries.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return entries[a].localOffset < entries[b].localOffset; });
  for (size_t i = 0; i < order.size(); ++i) {
    const LayoutEntry& entry = entries[order[i]];
    const std::uint64_t end = Sum(entry.dataOffset, entry.compressedSize);
    const std::uint64_t next = i + 1 < order.size() ? entries[order[i + 1]].localOffset : directory.offset;
    if (end > next) Broken("the data of \"" + entry.name + "\" overlaps what follows it");
  }
  return entries;
}

}  // namespace packages
