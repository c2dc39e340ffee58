#include "desktop/packages/zip_archive.h"

#include <sys/stat.h>
#include <zip.h>

namespace packages {

namespace {

std::string ErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

// The kind of file an entry says it is. Only archives made on Unix-like
// systems carry a file type; elsewhere a trailing '/' marks a folder.
EntryType TypeOf(zip* archive, const zip_stat_t& stat) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  const std::string name = stat.name ? stat.name : "";
  const bool slash = !name.empty() && name.back() == '/';
  if (zip_file_get_external_attributes(archive, stat.index, 0, &system, &attributes) == 0 &&
      system == ZIP_OPSYS_UNIX) {
    const mode_t mode = static_cast<mode_t>(attributes >> 16);
    switch (mode & S_IFMT) {
      case 0: break;  // no type recorded
      case S_IFREG: return slash ? EntryType::Other : EntryType::File;
      case S_IFDIR: return EntryType::Folder;
      case S_IFLNK: return EntryType::Link;
      case S_IFCHR:
      case S_IFBLK:
      case S_IFIFO:
      case S_IFSOCK: return EntryType::Device;
      default: return EntryType::Other;
    }
  }
  return slash ? EntryType::Folder : EntryType::File;
}

}  // namespace

void ZipArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }

ZipArchive::ZipArchive(zip* archive) : archive_(archive) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) throw ArchiveError("the archive's entries cannot be listed");
  entries_.reserve(static_cast<size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      throw ArchiveError("entry " + std::to_string(i) + " cannot be read: " + zip_strerror(archive));
    }
    ZipEntry entry;
    entry.index = static_cast<std::uint64_t>(i);
    entry.name = stat.name;
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    entry.type = TypeOf(archive, stat);
    entries_.push_back(std::move(entry));
  }
}

ZipArchive::~ZipArchive() = default;

ZipArchive ZipArchive::OpenFile(const std::string& path) {
  // libzip takes an empty file for an empty archive; a package it is not.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) throw ArchiveError("the file cannot be found");
  if (!S_ISREG(info.st_mode)) throw ArchiveError("not a regular file");
  if (info.st_size == 0) throw ArchiveError("the file is empty");
  int code = 0;
  zip* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) throw ArchiveError(ErrorText(code));
  return ZipArchive(archive);
}

ZipArchive ZipArchive::OpenBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) throw ArchiveError("the file is empty");
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (!source) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ArchiveError(text);
  }
  zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) {
    zip_source_free(source);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ArchiveError(text);
  }
  zip_error_fini(&error);
  return ZipArchive(archive);
}

std::vector<std::uint8_t> ZipArchive::Read(const ZipEntry& entry, std::uint64_t maxBytes) const {
  std::vector<std::uint8_t> bytes;
  ReadWith(entry, maxBytes, [&](std::span<const std::uint8_t> piece) { bytes.insert(bytes.end(), piece.begin(), piece.end()); });
  return bytes;
}

void ZipArchive::ReadWith(const ZipEntry& entry, std::uint64_t maxBytes,
                          const std::function<void(std::span<const std::uint8_t>)>& sink) const {
  if (entry.size > maxBytes) throw ArchiveError(entry.name + " is larger than " + std::to_string(maxBytes) + " bytes");
  zip_file_t* file = zip_fopen_index(archive_.get(), entry.index, 0);
  if (!file) throw ArchiveError(entry.name + " cannot be read: " + zip_strerror(archive_.get()));
  std::uint8_t buffer[64 * 1024];
  std::uint64_t total = 0;
  while (true) {
    const zip_int64_t got = zip_fread(file, buffer, sizeof buffer);
    if (got < 0) {
      std::string text = zip_file_strerror(file);
      zip_fclose(file);
      throw ArchiveError(entry.name + " cannot be read: " + text);
    }
    if (got == 0) break;
    total += static_cast<std::uint64_t>(got);
    // The declared size is what the limits were checked against; more than
    // that is a lie of the archive.
    if (total > entry.size || total > maxBytes) {
      zip_fclose(file);
      throw ArchiveError(entry.name + " holds more than it declares");
    }
    sink(std::span<const std::uint8_t>(buffer, static_cast<size_t>(got)));
  }
  const int closed = zip_fclose(file);
  if (closed != 0) throw ArchiveError(entry.name + " cannot be read: " + ErrorText(closed));
  if (total != entry.size) throw ArchiveError(entry.name + " is cut short");
}

}  // namespace packages
