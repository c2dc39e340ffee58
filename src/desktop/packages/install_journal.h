// The journal of an install that is swapping packs in: a small file in the
// game folder, written (and synced) before the first swap and removed after
// the last old copy is gone. It names, for every pack of the package, the
// folder it goes to, the staged copy, the name an old copy is moved aside
// to, and the identity (device and inode) of each, and for every second
// copy of a uuid that is taken away, its folder and the name it is moved
// to. Until it says "committed", the way back is taken: whatever was
// swapped is swapped back and the staged copies are removed; once it says
// so, the way forward: the old copies are removed.
//
// An install that ends normally runs the same steps itself; one that was
// killed leaves the journal, and the next run of the installer (an
// install, a listing or the app's start) finishes it before anything else,
// so that every pack of a package is old or every pack is new.
//
// Names read back from a journal are used only as single parts under
// their kind's folder (folder_handle.h), and a name is acted on only when
// what it holds has the identity the journal recorded.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/packages/folder_handle.h"
#include "platform/package_reader.h"

namespace packages {

inline constexpr std::string_view kJournalFile = ".addons-install-journal.json";

struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool empty() const { return inode == 0; }
  bool operator==(const Identity&) const = default;
};

struct JournalPack {
  PackKind kind = PackKind::Resources;
  std::string target;  // the pack's folder
  std::string staged;  // the new copy, until it is swapped in
  std::string aside;   // where the old copy goes when it cannot be exchanged
  Identity newCopy;
  Identity oldCopy;  // empty when the pack is new in the game
};

struct JournalRemoval {
  PackKind kind = PackKind::Resources;
  std::string folder;  // a second copy of a uuid of the package
  std::string aside;
  Identity copy;
};

struct Journal {
  bool committed = false;
  std::vector<JournalPack> packs;
  std::vector<JournalRemoval> removals;
  // Kind folders the install made, taken away again on the way back when
  // empty.
  std::vector<PackKind> madeKinds;
};

// Called after each step that changes the disk; tests end the process or
// throw there.
using StepHook = std::function<void(std::string_view step)>;

void WriteJournal(const FolderHandle& game, const Journal& journal);
// The journal in the game folder, if any; throws FolderError when it is
// there but cannot be read.
std::optional<Journal> ReadJournal(const FolderHandle& game);
// Removes the journal and makes that durable.
void RemoveJournal(const FolderHandle& game);

// The way back: every swap undone, the staged copies removed, then the
// journal. Throws FolderError when a step fails; the journal then stays
// for the next run.
void RollBack(const FolderHandle& game, const Journal& journal, const StepHook& afterStep = {});
// The way forward, for a committed journal: the old copies removed (on up
// to `threads` threads), then the journal.
void RollForward(const FolderHandle& game, const Journal& journal, const StepHook& afterStep = {},
                 unsigned threads = 1);

}  // namespace packages
