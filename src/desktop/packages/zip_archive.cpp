#include "desktop/packages/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "desktop/packages/zip_layout.h"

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

// libzip reads the archive through this source: every reader keeps its
// own position and reads the shared bytes at it, so readers on several
// threads never disturb each other.
struct SourceState {
  std::shared_ptr<const ArchiveBytes> bytes;
  std::uint64_t offset = 0;
  zip_error_t error;
};

zip_int64_t ReadSource(void* user, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto* state = static_cast<SourceState*>(user);
  switch (command) {
    case ZIP_SOURCE_OPEN: state->offset = 0; return 0;
    case ZIP_SOURCE_READ: {
      const std::uint64_t left = state->offset < state->bytes->size() ? state->bytes->size() - state->offset : 0;
      const size_t count = static_cast<size_t>(std::min<std::uint64_t>(length, left));
      try {
        const size_t got = state->bytes->ReadAt(state->offset, std::span(static_cast<std::uint8_t*>(data), count));
        state->offset += got;
        return static_cast<zip_int64_t>(got);
      } catch (const ArchiveError&) {
        zip_error_set(&state->error, ZIP_ER_READ, EIO);
        return -1;
      }
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
      auto* stat = static_cast<zip_stat_t*>(data);
      zip_stat_init(stat);
      stat->size = state->bytes->size();
      stat->valid |= ZIP_STAT_SIZE;
      return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&state->error, data, length);
    case ZIP_SOURCE_FREE:
      zip_error_fini(&state->error);
      delete state;
      return 0;
    case ZIP_SOURCE_SEEK: {
      const zip_int64_t offset = zip_source_seek_compute_offset(
          state->offset, state->bytes->size(), data, length, &state->error);
      if (offset < 0) return -1;
      state->offset = static_cast<std::uint64_t>(offset);
      return 0;
    }
    case ZIP_SOURCE_TELL: return static_cast<zip_int64_t>(state->offset);
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                            ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL,
                                            ZIP_SOURCE_SUPPORTS, -1);
    default: zip_error_set(&state->error, ZIP_ER_OPNOTSUPP, 0); return -1;
  }
}

// An unnamed file in the temporary folder, gone when it is closed.
int UnnamedTemporaryFile() {
  const std::string folder = std::filesystem::temp_directory_path().string();
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  std::string pattern = folder + "/addons-inner-XXXXXX";
  fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) throw ArchiveError(std::string("no temporary file for a package inside the package: ") + std::strerror(errno));
  ::unlink(pattern.c_str());
  return fd;
}

}  // namespace

void ZipArchive::Closer::operator()(zip* archive) const { zip_discard(archive); }

zip* ZipArchive::OpenReader(const std::shared_ptr<const ArchiveBytes>& bytes) {
  auto* state = new SourceState{bytes, 0, {}};
  zip_error_init(&state->error);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_function_create(&ReadSource, state, &error);
  if (!source) {
    zip_error_fini(&state->error);
    delete state;
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ArchiveError(text);
  }
  // The structure is checked apart (zip_layout), in a way that also takes
  // archives whose sizes follow the data.
  zip* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive) {
    zip_source_free(source);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    throw ArchiveError(text);
  }
  zip_error_fini(&error);
  return archive;
}

ZipArchive::ZipArchive(std::shared_ptr<const ArchiveBytes> bytes, zip* archive)
    : bytes_(std::move(bytes)), archive_(archive) {}

ZipArchive ZipArchive::Open(std::shared_ptr<const ArchiveBytes> bytes) {
  if (bytes->size() == 0) throw ArchiveError("the file is empty");
  // libzip names the problem best when the archive is no zip at all, so it
  // is asked first.
  ZipArchive reader(bytes, OpenReader(bytes));
  const std::vector<LayoutEntry> layout = ReadLayout(*bytes);
  zip* archive = reader.archive_.get();
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) != layout.size()) {
    throw ArchiveError("the archive is inconsistent: its directory and libzip count different entries");
  }
  reader.entries_.reserve(static_cast<size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_NAME)) {
      throw ArchiveError("entry " + std::to_string(i) + " cannot be read: " + zip_strerror(archive));
    }
    const LayoutEntry& laid = layout[static_cast<size_t>(i)];
    if (laid.name != stat.name) throw ArchiveError("the archive is inconsistent: entry " + std::to_string(i) + " has two names");
    // The names as libzip gives them for use: UTF-8.
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    ZipEntry entry;
    entry.index = static_cast<std::uint64_t>(i);
    entry.name = stat.name;
    entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
    entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
    entry.encrypted = laid.encrypted ||
                      ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE);
    entry.type = TypeOf(archive, stat);
    reader.entries_.push_back(std::move(entry));
  }
  return reader;
}

ZipArchive ZipArchive::Reopen() const {
  ZipArchive other(bytes_, OpenReader(bytes_));
  other.entries_ = entries_;
  return other;
}

ZipArchive::~ZipArchive() = default;

ZipArchive ZipArchive::OpenFile(const std::string& path) {
  // Not blocking: a named pipe is no package, and opening it must not wait.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) throw ArchiveError("the file cannot be found");
    throw ArchiveError(std::string("the file cannot be opened: ") + std::strerror(errno));
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    throw ArchiveError("not a regular file");
  }
  return Open(FileBytes(fd));
}

ZipArchive ZipArchive::OpenBytes(std::span<const std::uint8_t> bytes) { return Open(MemoryBytes(bytes)); }

ZipArchive ZipArchive::OpenInner(const ZipEntry& entry, std::uint64_t maxBytes) const {
  const int fd = UnnamedTemporaryFile();
  std::shared_ptr<const ArchiveBytes> bytes;
  try {
    ReadWith(entry, maxBytes, [&](std::span<const std::uint8_t> piece) {
      size_t done = 0;
      while (done < piece.size()) {
        const ssize_t wrote = ::write(fd, piece.data() + done, piece.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) throw ArchiveError(std::string("the package inside cannot be unpacked: ") + std::strerror(errno));
        done += static_cast<size_t>(wrote);
      }
    });
  } catch (...) {
    ::close(fd);
    throw;
  }
  return Open(FileBytes(fd));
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
