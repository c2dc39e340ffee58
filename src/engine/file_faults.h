// Faults of the file layer that the scenario runner and tests switch on to
// exercise the app's failure paths on a machine where they cannot be
// produced for real (tests run as root, the disk is large):
//
// - dataReadOnly: writes under the persistent data folder fail with
//   "Read-only file system";
// - diskFreeBytes: the free space left; a write that needs more writes what
//   fits of its temporary file and then fails with "No space left on
//   device" (successful writes use the space up);
// - unreadablePaths: reads of these files (or of anything under these
//   folders) fail with "Permission denied";
// - readBreaksAfter: reads of these files break off after that many bytes;
// - folderSyncFails: syncing a folder after a rename into it fails with
//   "Input/output error" (the rename itself has happened);
// - workerThreadsFail: a worker thread of the background jobs cannot be
//   started, as when the system has no thread left (a lane whose thread
//   already runs keeps it).
//
// Set them with Runtime::SetFileFaults; they end with the Runtime.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct FileFaults {
  bool dataReadOnly = false;
  std::optional<std::uint64_t> diskFreeBytes;  // empty: unlimited
  std::vector<std::string> unreadablePaths;
  std::map<std::string, std::uint64_t> readBreaksAfter;
  bool folderSyncFails = false;
  bool workerThreadsFail = false;
};

namespace detail {

// What a read of `path` runs into: nothing, a permission fault, or a break
// after some bytes. Decided on the main thread when the read is sent.
struct ReadFault {
  bool permissionDenied = false;
  std::optional<std::uint64_t> breakAfter;
};
ReadFault ReadFaultFor(const std::string& path);

// True when `path` equals `folder` or lies below it (lexically, after
// making both absolute and normal).
bool PathIsUnder(const std::string& path, const std::string& folder);

}  // namespace detail
}  // namespace engine
