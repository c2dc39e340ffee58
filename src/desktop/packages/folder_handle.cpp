#include "desktop/packages/folder_handle.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace packages {

namespace {

// Whether openat2 is to be tried; cleared for good once the kernel says it
// has none (or a sandbox forbids it).
std::atomic<bool> beneathLookup{true};

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error = errno) {
  throw FolderError(error, what + " " + path);
}

void CheckName(std::string_view name, const std::string& folder) {
  if (std::string problem = NameProblem(name); !problem.empty()) {
    throw FolderError(EINVAL, "the name \"" + std::string(name) + "\" under " + folder + " " + problem);
  }
}

FolderHandle::Type TypeOf(mode_t mode) {
  if (S_ISDIR(mode)) return FolderHandle::Type::Folder;
  if (S_ISREG(mode)) return FolderHandle::Type::File;
  if (S_ISLNK(mode)) return FolderHandle::Type::Link;
  return FolderHandle::Type::Other;
}

// Removes the folder `name` under the folder `parent` with all in it,
// depth first, never following a link: the listing's file types say what
// is a folder, so that a file costs one unlink.
void RemoveFolderBelow(int parent, const std::string& name, const std::string& path) {
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return;
    Fail("cannot open", path);
  }
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    ::close(fd);
    Fail("cannot list", path);
  }
  std::vector<std::pair<std::string, bool>> children;  // name, whether a folder
  errno = 0;
  while (const dirent* item = ::readdir(listing)) {
    if (std::strcmp(item->d_name, ".") == 0 || std::strcmp(item->d_name, "..") == 0) continue;
    children.emplace_back(item->d_name, item->d_type == DT_DIR);
  }
  const int listError = errno;
  if (listError != 0) {
    ::closedir(listing);
    Fail("cannot list", path, listError);
  }
  try {
    for (const auto& [child, folder] : children) {
      const std::string childPath = path + "/" + child;
      if (folder) {
        RemoveFolderBelow(fd, child, childPath);
      } else if (::unlinkat(fd, child.c_str(), 0) != 0 && errno != ENOENT) {
        // A file system that gives no types: a folder is known by the error.
        if (errno != EISDIR) Fail("cannot remove", childPath);
        RemoveFolderBelow(fd, child, childPath);
      }
    }
  } catch (...) {
    ::closedir(listing);
    throw;
  }
  ::closedir(listing);
  if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) Fail("cannot remove", path);
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

UniqueFd::~UniqueFd() {
  if (fd_ >= 0) ::close(fd_);
}

void UniqueFd::Close(const std::string& what) {
  const int fd = release();
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) Fail("cannot write", what);
}

std::string NameProblem(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name == "." || name == "..") return "names a folder above or itself";
  if (name.size() > 255) return "is longer than 255 bytes";
  if (name.find('/') != std::string_view::npos) return "has a \"/\" in it";
  if (name.find('\0') != std::string_view::npos) return "has a NUL in it";
  return "";
}

FolderHandle FolderHandle::Open(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open the folder", path);
  return FolderHandle(fd, path);
}

std::optional<FolderHandle> FolderHandle::OpenChild(std::string_view name, bool followLink) const {
  CheckName(name, path_);
  const std::string child(name);
  const int fd =
      ::openat(fd_.get(), child.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    if (errno == ELOOP) Fail("will not follow the link", PathOf(name), ELOOP);
    Fail("cannot open the folder", PathOf(name));
  }
  return FolderHandle(fd, PathOf(name));
}

std::optional<FolderHandle> FolderHandle::OpenBeneath(std::span<const std::string> parts) const {
  std::string joined;
  for (const std::string& part : parts) {
    CheckName(part, path_);
    joined += (joined.empty() ? "" : "/") + part;
  }
  if (parts.empty()) {
    const int fd = ::openat(fd_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) Fail("cannot open the folder", path_);
    return FolderHandle(fd, path_);
  }
  if (beneathLookup.load(std::memory_order_relaxed)) {
    open_how how{};
    how.flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, fd_.get(), joined.c_str(), &how, sizeof how);
    if (fd >= 0) return FolderHandle(static_cast<int>(fd), path_ + "/" + joined);
    if (errno == ENOENT) return std::nullopt;
    if (errno != ENOSYS && errno != EPERM && errno != E2BIG) Fail("cannot open the folder", path_ + "/" + joined);
    beneathLookup.store(false, std::memory_order_relaxed);
  }
  // One part at a time, none of them followed if it is a link.
  std::optional<FolderHandle> folder = OpenChild(parts.front());
  for (size_t i = 1; folder && i < parts.size(); ++i) folder = folder->OpenChild(parts[i]);
  return folder;
}

FolderHandle FolderHandle::MakeChild(std::string_view name) const {
  CheckName(name, path_);
  const std::string child(name);
  if (::mkdirat(fd_.get(), child.c_str(), 0755) != 0) Fail("cannot make the folder", PathOf(name));
  auto made = OpenChild(name);
  if (!made) Fail("cannot open the folder", PathOf(name), ENOENT);
  return std::move(*made);
}

FolderHandle FolderHandle::OpenOrMakeChild(std::string_view name) const {
  if (auto existing = OpenChild(name)) return std::move(*existing);
  const std::string child(name);
  if (::mkdirat(fd_.get(), child.c_str(), 0755) != 0 && errno != EEXIST) Fail("cannot make the folder", PathOf(name));
  auto made = OpenChild(name);
  if (!made) Fail("cannot open the folder", PathOf(name), ENOENT);
  return std::move(*made);
}

UniqueFd FolderHandle::CreateFile(std::string_view name) const {
  CheckName(name, path_);
  const std::string child(name);
  const int fd = ::openat(fd_.get(), child.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create", PathOf(name));
  return UniqueFd(fd);
}

std::optional<std::vector<std::uint8_t>> FolderHandle::ReadFile(std::string_view name, std::uint64_t maxBytes) const {
  CheckName(name, path_);
  const std::string child(name);
  const int raw = ::openat(fd_.get(), child.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (raw < 0) {
    if (errno == ENOENT) return std::nullopt;
    Fail("cannot read", PathOf(name));
  }
  UniqueFd fd(raw);
  struct stat info;
  if (::fstat(fd.get(), &info) != 0) Fail("cannot read", PathOf(name));
  if (!S_ISREG(info.st_mode)) Fail("cannot read", PathOf(name), EINVAL);
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) Fail("is too large:", PathOf(name), EFBIG);
  std::vector<std::uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("cannot read", PathOf(name));
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

void FolderHandle::ReplaceFile(std::string_view name, std::string_view contents) const {
  CheckName(name, path_);
  const std::string temporary = ".addons-write." + RandomHex(8);
  UniqueFd fd = CreateFile(temporary);
  try {
    size_t done = 0;
    while (done < contents.size()) {
      const ssize_t wrote = ::write(fd.get(), contents.data() + done, contents.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote < 0) Fail("cannot write", PathOf(name));
      done += static_cast<size_t>(wrote);
    }
    if (::fsync(fd.get()) != 0) Fail("cannot write", PathOf(name));
    fd.Close(PathOf(name));
    if (::renameat(fd_.get(), temporary.c_str(), fd_.get(), std::string(name).c_str()) != 0) {
      Fail("cannot write", PathOf(name));
    }
  } catch (...) {
    ::unlinkat(fd_.get(), temporary.c_str(), 0);
    throw;
  }
  Sync();
}

FolderHandle::Info FolderHandle::Stat(std::string_view name) const {
  CheckName(name, path_);
  struct stat info;
  if (::fstatat(fd_.get(), std::string(name).c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    Fail("cannot look at", PathOf(name));
  }
  return {TypeOf(info.st_mode), info.st_dev, info.st_ino};
}

FolderHandle::Info FolderHandle::Self() const {
  struct stat info;
  if (::fstat(fd_.get(), &info) != 0) Fail("cannot look at", path_);
  return {TypeOf(info.st_mode), info.st_dev, info.st_ino};
}

std::vector<std::string> FolderHandle::List() const {
  const int fd = ::openat(fd_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("cannot list", path_);
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    ::close(fd);
    Fail("cannot list", path_);
  }
  std::vector<std::string> names;
  errno = 0;
  while (const dirent* item = ::readdir(listing)) {
    if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0) names.emplace_back(item->d_name);
  }
  const int error = errno;
  ::closedir(listing);
  if (error != 0) Fail("cannot list", path_, error);
  return names;
}

void FolderHandle::Rename(std::string_view from, std::string_view to) const {
  CheckName(from, path_);
  CheckName(to, path_);
  const std::string a(from), b(to);
  if (::renameat2(fd_.get(), a.c_str(), fd_.get(), b.c_str(), RENAME_NOREPLACE) == 0) return;
  if (errno != EINVAL && errno != ENOSYS) Fail("cannot rename " + PathOf(from) + " to", PathOf(to));
  // A file system without RENAME_NOREPLACE: the install's lock keeps
  // others of ours away between the look and the rename.
  if (Stat(to).type != Type::None) Fail("cannot rename " + PathOf(from) + " to", PathOf(to), EEXIST);
  if (::renameat(fd_.get(), a.c_str(), fd_.get(), b.c_str()) != 0) Fail("cannot rename " + PathOf(from) + " to", PathOf(to));
}

bool FolderHandle::Exchange(std::string_view a, std::string_view b) const {
  CheckName(a, path_);
  CheckName(b, path_);
  if (::renameat2(fd_.get(), std::string(a).c_str(), fd_.get(), std::string(b).c_str(), RENAME_EXCHANGE) == 0) {
    return true;
  }
  if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) return false;
  Fail("cannot exchange " + PathOf(a) + " and", PathOf(b));
}

void FolderHandle::Remove(std::string_view name) const {
  CheckName(name, path_);
  const std::string child(name);
  if (::unlinkat(fd_.get(), child.c_str(), 0) == 0 || errno == ENOENT) return;
  if (errno != EISDIR && errno != EPERM) Fail("cannot remove", PathOf(name));
  RemoveFolderBelow(fd_.get(), child, PathOf(name));
}

void FolderHandle::RemoveIfEmpty(std::string_view name) const {
  CheckName(name, path_);
  if (::unlinkat(fd_.get(), std::string(name).c_str(), AT_REMOVEDIR) == 0) return;
  if (errno != ENOENT && errno != ENOTEMPTY && errno != EEXIST) Fail("cannot remove", PathOf(name));
}

void FolderHandle::Sync() const {
  if (::fsync(fd_.get()) != 0) Fail("cannot sync the folder", path_);
}

void FolderHandle::SyncFileSystem() const {
  if (::syncfs(fd_.get()) != 0) Fail("cannot sync the file system of", path_);
}

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> random(bytes);
  size_t done = 0;
  while (done < bytes) {
    const ssize_t got = ::getrandom(random.data() + done, bytes - done, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("no random bytes for a name", "", errno);
    done += static_cast<size_t>(got);
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (unsigned char c : random) {
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
  }
  return text;
}

namespace testing {
void UseOpenat2(bool use) { beneathLookup.store(use, std::memory_order_relaxed); }
}  // namespace testing

}  // namespace packages
