#include "desktop/packages/archive_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "desktop/packages/zip_archive.h"

namespace packages {

namespace {

class OpenFileBytes : public ArchiveBytes {
 public:
  explicit OpenFileBytes(int fd) : fd_(fd) {
    struct stat info;
    if (::fstat(fd_, &info) != 0) {
      const int error = errno;
      ::close(fd_);
      throw ArchiveError(std::string("the file cannot be read: ") + std::strerror(error));
    }
    size_ = static_cast<std::uint64_t>(info.st_size);
  }
  ~OpenFileBytes() override { ::close(fd_); }

  std::uint64_t size() const override { return size_; }
  size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    size_t done = 0;
    while (done < out.size()) {
      const ssize_t got = ::pread(fd_, out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
      if (got < 0) {
        if (errno == EINTR) continue;
        throw ArchiveError(std::string("the file cannot be read: ") + std::strerror(errno));
      }
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

 private:
  int fd_;
  std::uint64_t size_ = 0;
};

class HeldBytes : public ArchiveBytes {
 public:
  explicit HeldBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  size_t ReadAt(std::uint64_t offset, std::span<std::uint8_t> out) const override {
    if (offset >= bytes_.size()) return 0;
    const size_t count = static_cast<size_t>(std::min<std::uint64_t>(out.size(), bytes_.size() - offset));
    std::memcpy(out.data(), bytes_.data() + offset, count);
    return count;
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace

std::shared_ptr<const ArchiveBytes> FileBytes(int fd) { return std::make_shared<OpenFileBytes>(fd); }

std::shared_ptr<const ArchiveBytes> MemoryBytes(std::span<const std::uint8_t> bytes) {
  return std::make_shared<HeldBytes>(bytes);
}

}  // namespace packages
