// A folder held open by its descriptor. Everything an install creates,
// reads, renames or removes goes through one of these, by names of one
// part each, so that nothing reaches outside the folder it starts from:
// - a name is checked to be one part (not empty, no "/", not "." or "..",
//   no NUL, at most 255 bytes) before it is used;
// - a link is never followed below the folder (O_NOFOLLOW, and openat2's
//   RESOLVE_BENEATH where several parts are opened at once and the kernel
//   has it);
// - a folder or file that is made must be new (mkdirat, O_EXCL), so an
//   existing folder or link of that name is never written into.
// Errors throw FolderError, which names the path and the system's reason.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace packages {

class FolderError : public std::system_error {
 public:
  FolderError(int error, const std::string& what) : std::system_error(error, std::generic_category(), what) {}
};

// A descriptor that closes itself.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd();
  int get() const { return fd_; }
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now; a failed close (a write that did not reach the disk) throws.
  void Close(const std::string& what);

 private:
  int fd_ = -1;
};

// The reason the name cannot be used as one part of a path, or empty.
std::string NameProblem(std::string_view name);

// `bytes` random bytes as hexadecimal digits, for names that must be new.
std::string RandomHex(size_t bytes);

class FolderHandle {
 public:
  enum class Type { None, Folder, File, Link, Other };
  struct Info {
    Type type = Type::None;
    dev_t device = 0;
    ino_t inode = 0;
  };

  // Opens a folder by its path (the game's folder, as the user named it:
  // a link there is followed).
  static FolderHandle Open(const std::string& path);

  FolderHandle() = default;
  FolderHandle(FolderHandle&&) noexcept = default;
  FolderHandle& operator=(FolderHandle&&) noexcept = default;

  int fd() const { return fd_.get(); }
  // For messages: the path it was opened by.
  const std::string& path() const { return path_; }
  std::string PathOf(std::string_view name) const { return path_ + "/" + std::string(name); }

  // The child folder, or nullopt when there is none; a file of that name
  // throws (ENOTDIR), and so does a link unless it is to be followed
  // (only ever to read: a pack folder the user linked in).
  std::optional<FolderHandle> OpenChild(std::string_view name, bool followLink = false) const;
  // A folder several parts below, none of them a link.
  std::optional<FolderHandle> OpenBeneath(std::span<const std::string> parts) const;
  // Makes the child folder, which must not exist yet, and opens it.
  FolderHandle MakeChild(std::string_view name) const;
  // The child folder, made when there is none.
  FolderHandle OpenOrMakeChild(std::string_view name) const;

  // A new file to write (it must not exist yet).
  UniqueFd CreateFile(std::string_view name) const;
  // A file's contents; nullopt when there is none; throws when it holds
  // more than `maxBytes` or is not a plain file.
  std::optional<std::vector<std::uint8_t>> ReadFile(std::string_view name, std::uint64_t maxBytes) const;
  // Writes a whole file under a temporary name, syncs it and renames it
  // over `name`, so that it is there old or new, never half.
  void ReplaceFile(std::string_view name, std::string_view contents) const;

  // What the name is, without following a link.
  Info Stat(std::string_view name) const;
  Info Self() const;
  // The names in the folder, "." and ".." left out.
  std::vector<std::string> List() const;

  // Renames within the folder; `to` must not exist.
  void Rename(std::string_view from, std::string_view to) const;
  // Trades two names in one step; false where the file system cannot.
  bool Exchange(std::string_view a, std::string_view b) const;
  // Removes a file, or a folder with all in it, links removed as links;
  // nothing there is fine.
  void Remove(std::string_view name) const;

  // Removes an empty child folder; one that is not empty, or not there, is
  // left as it is.
  void RemoveIfEmpty(std::string_view name) const;

  // Makes the folder's own entries durable.
  void Sync() const;
  // Makes everything written to the folder's file system durable.
  void SyncFileSystem() const;

 private:
  FolderHandle(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

  UniqueFd fd_;
  std::string path_;
};

namespace testing {
// Off: folders several parts below are opened one part at a time, as on a
// kernel without openat2, so that tests cover both ways.
void UseOpenat2(bool use);
}  // namespace testing

}  // namespace packages
