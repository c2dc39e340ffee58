// Installs add-on packages into the game's data folder: each pack of the
// package goes, by its modules, into behavior_packs/, resource_packs/ or
// skin_packs/, in a folder named after the pack.
//
// - The whole package is checked first (package_scan); a package that is
//   refused changes nothing in the game's folders.
// - Everything is written through folder handles (folder_handle.h) under
//   the kind's folder, by names of one part: a pack's folder is named from
//   its cleaned name (FolderNameFor), the staged copies and the names old
//   copies are moved aside to are made up new for every install.
// - A package is one unit: every pack is unpacked into a new staging
//   folder first and the staged trees are synced as a whole; then all are
//   swapped in (exchanged with the old copy in one step where the file
//   system can, else the old copy is moved aside first), under a journal
//   (install_journal.h). An error on the way is undone for every pack; a
//   kill is finished by the next run one way or the other. The report says
//   which: a failure leaves the game folder as it was unless it says
//   otherwise.
// - One uuid, one copy: a pack already installed with the same uuid (under
//   any folder name, of any kind) is replaced whole, and any second copy of
//   it is taken away; the report names them. An installed newer version is
//   kept.
// - Installs into one game folder take turns (folder_lock.h); a run that
//   has to wait says so at once through its progress.
//
// Everything here runs on the caller's thread (the file writes on a few
// helper threads of its own) and shares nothing between runs, so an
// install may run on any thread; only the callbacks of its options are
// called, one at a time.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "desktop/packages/install_journal.h"
#include "desktop/packages/installed_index.h"
#include "desktop/packages/package_rules.h"
#include "platform/package_reader.h"

namespace packages {

struct PackOutcome {
  enum class Status { Installed, Replaced, KeptNewer };
  std::string name;
  std::string uuid;
  std::string version;  // the version now in the game's folder
  PackKind kind = PackKind::Resources;
  std::string place;    // relative to the game folder: "behavior_packs/VO VOD"
  Status status = Status::Installed;
  std::string offeredVersion;  // the package's own version (differs for KeptNewer)
  // Other copies of the same uuid that were taken away ("resource_packs/Look").
  std::vector<std::string> removedCopies;
};

struct InstallReport {
  enum class Result { Installed, Refused, Failed, Cancelled };
  Result result = Result::Installed;
  Problem problem = Problem::None;  // Refused only
  std::string detail;               // Refused, Failed and Cancelled: what went wrong
  // Failed only: the game's folders could not be put back as they were
  // (`detail` says why); the next run of the installer finishes the job.
  bool leftChanged = false;
  // What this run did before the package: an interrupted install it
  // finished, leftovers it could not remove.
  std::vector<std::string> notes;
  std::vector<PackOutcome> packs;
};

struct InstallProgress {
  enum class Stage {
    WaitingForLock,  // another install into this game folder holds the lock
    Unpacking,       // bytes of `total` unpacked so far
    Swapping,
  };
  Stage stage = Stage::Unpacking;
  std::uint64_t done = 0;
  std::uint64_t total = 0;
};

struct InstallOptions {
  PackageLimits limits;
  std::function<void(const InstallProgress&)> progress;
  // A stop request cancels the install while it waits for the lock or
  // unpacks; once the swap has begun, the package is finished.
  std::stop_token stop;
  // Called after each step that changes the disk (a file unpacked, a pack
  // swapped in, the journal written, an old copy removed); tests end the
  // process or throw here, to show that every moment is safe.
  StepHook afterStep;
  // Whether old and new copies may trade places in one step where the
  // folder's file system can; off, the way for other file systems is taken.
  bool allowExchange = true;
  // Threads that write files at once, at most.
  unsigned maxThreads = 4;
};

// One run of the installer on a game folder: it takes the folder's lock at
// its first use, finishes an interrupted install, reads the installed packs
// once, and keeps all three until it ends, so that installing many
// packages costs one reading of the folder.
class Installer {
 public:
  Installer(std::string gameFolder, InstallOptions options = {});
  ~Installer();
  Installer(const Installer&) = delete;
  Installer& operator=(const Installer&) = delete;

  // Never throws: every failure is a report.
  InstallReport Install(const std::string& packagePath);

  // The packs in the game folder now. Throws FolderError or Cancelled.
  const InstalledIndex& Index();
  // Notes of the opening (an interrupted install finished).
  const std::vector<std::string>& openingNotes() const { return openingNotes_; }

 private:
  struct Open;
  void EnsureOpen();

  std::string gameFolder_;
  InstallOptions options_;
  std::unique_ptr<Open> open_;
  std::vector<std::string> openingNotes_;
};

// One package, in a run of its own.
InstallReport InstallPackage(const std::string& packagePath, const std::string& gameFolder,
                             const InstallOptions& options = {});

// A pack folder of the game, as a listing gives it.
struct InstalledEntry {
  PackKind kind = PackKind::Resources;
  std::string place;  // "behavior_packs/VO VOD", the folder's name as it is
  std::string name;
  std::string uuid;
  std::string version;
  // Set when the folder's manifest cannot be used, or (with `place` just
  // the kind's folder) when the kind's folder cannot be read.
  std::string problem;
  // What turning the pack on needs of its manifest.
  std::vector<long long> versionNumbers;
  std::vector<PackDependency> dependencies;
  PackScope scope = PackScope::Any;
};

// Every pack folder under the game's three pack folders, by kind and name,
// after an interrupted install is finished. Throws FolderError when the
// game folder cannot be read.
std::vector<InstalledEntry> ListInstalled(const std::string& gameFolder);

// Takes the pack at `place` ("behavior_packs/VO VOD", as ListInstalled
// gives it) out of the game's folder whole: under the folder's lock it is
// moved out of sight and then deleted, so a kill at any moment leaves the
// pack or nothing (what is left is cleaned as an interrupted install's
// leftovers are). Throws when no pack is at `place` or it cannot be moved.
void RemovePack(const std::string& gameFolder, const std::string& place);

// Finishes what an interrupted install left: a journal is finished its way,
// then hidden leftovers (staged copies, old copies moved aside) are
// removed. Returns a line for each thing done or left. Only tries the
// lock: with another install at work, it does nothing. Throws FolderError.
std::vector<std::string> FinishInterruptedInstall(const std::string& gameFolder);

// The folder name a pack gets: its name without formatting codes and
// characters that do not belong in a file name, at most 80 bytes; the
// uuid's when nothing is left.
std::string FolderNameFor(const std::string& packName, const std::string& uuid);

}  // namespace packages
