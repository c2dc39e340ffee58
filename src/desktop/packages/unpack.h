// Unpacks the packs of a package into their staged folders: the folders
// first, in order, then the files, several at once on a few threads (each
// with a reader of its own, libzip's readers being for one thread), so that
// a large package unpacks about as fast as the disk takes it. Nothing is
// synced here: the install syncs the staged trees once, as a whole.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <stop_token>

#include "desktop/packages/folder_handle.h"
#include "desktop/packages/install_journal.h"
#include "desktop/packages/package_scan.h"

namespace packages {

struct StagedPack {
  const ScannedPack* pack;
  const FolderHandle* folder;  // new and empty
};

struct UnpackOptions {
  unsigned maxThreads = 4;
  std::stop_token stop;  // a request ends the unpacking with Cancelled
  StepHook afterStep;    // after each file
  // Bytes unpacked so far and in all; called one at a time.
  std::function<void(std::uint64_t, std::uint64_t)> progress;
};

// Throws FolderError, ArchiveError or Cancelled; what was unpacked stays
// for the caller to remove.
void UnpackPacks(std::span<const StagedPack> packs, const UnpackOptions& options);

}  // namespace packages
