// Builds zip archives for the package tests with libzip, so that crafted
// bad packages (links, escaping names, bombs) are made where they are used
// instead of being committed as binaries.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace package_test {

// A uuid of its own for each label, the same on every run, so that tests
// can name their packs ("look") and still give real uuids.
inline std::string U(const std::string& label) {
  std::uint64_t a = 1469598103934665603ull, b = 1099511628211ull;
  for (unsigned char c : label) {
    a = (a ^ c) * 1099511628211ull;
    b = (b ^ c) * 6364136223846793005ull + 1442695040888963407ull;
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint64_t part : {a, b}) {
    for (int shift = 60; shift >= 0; shift -= 4) hex += kDigits[(part >> shift) & 15];
  }
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

// The zip checksum, for archives written by hand below.
inline std::uint32_t Crc32(const std::string& bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (unsigned char c : bytes) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

// Stored entries written byte by byte, for layouts libzip will not write:
// sizes in a data descriptor after the data (as `zip -fd` and streaming
// writers do), or an entry whose data is said to run over the next one.
class RawZip {
 public:
  RawZip& File(const std::string& name, const std::string& content) {
    items_.push_back({name, content});
    return *this;
  }
  // Every entry's sizes and checksum follow its data.
  RawZip& WithDescriptors() {
    descriptors_ = true;
    return *this;
  }
  // The directory says the first entry's data runs on over the second
  // entry (sizes in descriptors, so that the local header cannot say
  // otherwise): the way a small archive is made to unpack many times.
  RawZip& FirstCoveringSecond() {
    covering_ = true;
    return *this;
  }

  std::string Bytes() const {
    std::string out;
    std::vector<std::uint32_t> offsets, crcs, sizes;
    for (const Item& item : items_) {
      offsets.push_back(static_cast<std::uint32_t>(out.size()));
      crcs.push_back(Crc32(item.content));
      sizes.push_back(static_cast<std::uint32_t>(item.content.size()));
      out += Header(0x04034b50, item.name, descriptors_ ? 0 : crcs.back(), descriptors_ ? 0 : sizes.back(), false, 0);
      out += item.content;
      if (descriptors_) out += U32(0x08074b50) + U32(crcs.back()) + U32(sizes.back()) + U32(sizes.back());
    }
    if (covering_ && items_.size() > 1) sizes[0] = static_cast<std::uint32_t>(out.size()) - offsets[0] - 30 -
                                                   static_cast<std::uint32_t>(items_[0].name.size());
    std::string directory;
    for (size_t i = 0; i < items_.size(); ++i) directory += Header(0x02014b50, items_[i].name, crcs[i], sizes[i], true, offsets[i]);
    const auto records = static_cast<unsigned>(items_.size());
    const auto at = static_cast<std::uint32_t>(out.size());
    out += directory;
    out += U32(0x06054b50) + U16(0) + U16(0) + U16(records) + U16(records) +
           U32(static_cast<std::uint32_t>(directory.size())) + U32(at) + U16(0);
    return out;
  }

 private:
  struct Item {
    std::string name;
    std::string content;
  };
  static std::string U16(unsigned value) { return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)}; }
  static std::string U32(std::uint32_t value) { return U16(value & 0xFFFF) + U16(value >> 16); }
  std::string Header(std::uint32_t signature, const std::string& name, std::uint32_t crc, std::uint32_t size,
                     bool central, std::uint32_t offset) const {
    std::string out = U32(signature);
    if (central) out += U16(20);  // made by
    out += U16(20) + U16(descriptors_ ? 8 : 0) + U16(0) + U16(0) + U16(0) + U32(crc) + U32(size) + U32(size) +
           U16(static_cast<unsigned>(name.size())) + U16(0);
    if (central) out += U16(0) + U16(0) + U16(0) + U32(0) + U32(offset);
    return out + name;
  }

  std::vector<Item> items_;
  bool descriptors_ = false;
  bool covering_ = false;
};

// Sets flag bits in the local header (only) of the named entry of an
// archive's bytes.
inline void SetLocalFlags(std::string& bytes, const std::string& name, std::uint16_t flags) {
  for (size_t at = bytes.find("PK\x03\x04"); at != std::string::npos; at = bytes.find("PK\x03\x04", at + 4)) {
    const size_t length = static_cast<unsigned char>(bytes[at + 26]) | static_cast<unsigned char>(bytes[at + 27]) << 8;
    if (bytes.compare(at + 30, length, name) != 0) continue;
    bytes[at + 6] = static_cast<char>(bytes[at + 6] | (flags & 0xFF));
    bytes[at + 7] = static_cast<char>(bytes[at + 7] | (flags >> 8));
    return;
  }
  throw std::runtime_error("no local header for " + name);
}

class ZipBuilder {
 public:
  ZipBuilder& File(const std::string& name, const std::string& content, bool compress = true) {
    items_.push_back({name, content, S_IFREG | 0644, compress, false});
    return *this;
  }
  ZipBuilder& Folder(const std::string& name) {
    items_.push_back({name, "", S_IFDIR | 0755, false, true});
    return *this;
  }
  // An entry with a Unix file type of its own (a link's content is its target).
  ZipBuilder& Special(const std::string& name, const std::string& content, unsigned mode) {
    items_.push_back({name, content, mode, false, false});
    return *this;
  }
  ZipBuilder& Manifest(const std::string& folder, const std::string& name, const std::string& uuid,
                       const std::string& type, const std::string& version = "[1, 0, 0]") {
    return File(folder + "manifest.json", ManifestText(name, uuid, type, version));
  }

  static std::string ManifestText(const std::string& name, const std::string& uuid, const std::string& type,
                                  const std::string& version = "[1, 0, 0]") {
    return R"({"format_version": 2, "header": {"name": ")" + name + R"(", "uuid": ")" + uuid +
           R"(", "version": )" + version + R"(}, "modules": [{"type": ")" + type + R"(", "uuid": "m-)" + uuid +
           R"(", "version": [1, 0, 0]}]})";
  }

  void Write(const std::string& path) const {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("cannot create " + path);
    for (const Item& item : items_) {
      zip_int64_t index;
      if (item.folder) {
        index = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_UTF_8);
      } else {
        zip_source_t* source = zip_source_buffer(archive, item.content.data(), item.content.size(), 0);
        index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) zip_source_free(source);
      }
      if (index < 0) {
        std::string why = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("cannot add " + item.name + ": " + why);
      }
      zip_set_file_compression(archive, index, item.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, static_cast<zip_uint32_t>(item.mode) << 16);
    }
    if (zip_close(archive) != 0) {
      std::string why = zip_strerror(archive);
      zip_discard(archive);
      throw std::runtime_error("cannot write " + path + ": " + why);
    }
  }

 private:
  struct Item {
    std::string name;
    std::string content;
    unsigned mode;
    bool compress;
    bool folder;
  };
  // Deque: libzip reads the contents only when the archive is closed.
  std::deque<Item> items_;
};

}  // namespace package_test
