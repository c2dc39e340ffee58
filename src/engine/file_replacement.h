// Replacing a file whole: the new content goes into a hidden temporary file
// beside the target, which is synced and renamed over the target at the end,
// and the folder is synced so that the new name lasts; a write that fails
// at any point leaves an earlier copy whole and no temporary file. The
// faults of the file layer (a read-only data folder, the free space left, a
// failing folder sync) apply here, for every writer.
//
//   FileReplacement out(target, state);   // throws IoError
//   out.Write(bytes);                      // as often as needed
//   out.Sync();                            // throws IoError
//   out.Commit();                          // rename; throws IoError
//
// The temporary file is locked from its creation to the rename, which is
// how the clean-up of another start tells it from a leftover of a writer
// that was killed (temporary_files.h). An object that goes without Commit
// removes its temporary file. The slow parts may run on one thread and the
// rest on another; the rename frees the replaced copy's blocks, which for
// a large file takes a while, so a commit that must not hold a frame runs
// off the main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine::detail {

struct RuntimeState;

class FileReplacement {
 public:
  // `state` is the runtime whose faults apply, or null for none. It is
  // reached under its faults mutex, so the object may be used on any thread
  // while the runtime lives.
  FileReplacement(std::string target, RuntimeState* state);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The temporary file, for a kernel copy into it; report what was copied
  // with Wrote.
  int fd() const { return fd_; }
  const std::string& temporaryPath() const { return temporary_; }
  // Bytes the free space still lets into the file.
  std::uint64_t room() const { return allowed_ - written_; }
  void Wrote(std::uint64_t bytes) { written_ += bytes; }

  // Appends the bytes; past the free space it writes what fits and fails
  // as a full disk does.
  void Write(std::span<const std::uint8_t> bytes);
  // Syncs the file to the disk.
  void Sync();
  // Renames the file over the target (syncing it first if that has not
  // been done), books the space used and syncs the folder. A failed folder
  // sync throws after the rename: the new copy is in place but may not
  // last a crash.
  void Commit();

  // Throws the IoError of this target: "Cannot write file: REASON: PATH".
  [[noreturn]] void Fail(int error) const;
  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  void CreateLocked(const std::filesystem::path& target);
  void SyncFolder() const;
  void Abandon();

  std::string target_;
  std::string temporary_;
  RuntimeState* state_;
  int fd_ = -1;
  bool synced_ = false;
  bool replacing_ = false;
  std::uint64_t replacedSize_ = 0;
  std::uint64_t allowed_ = UINT64_MAX;
  std::uint64_t written_ = 0;
};

}  // namespace engine::detail
