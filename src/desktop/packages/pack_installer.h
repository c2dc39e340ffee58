// Installs add-on packages into the game's data folder: each pack of the
// package goes, by its modules, into behavior_packs/, resource_packs/ or
// skin_packs/, in a folder named after the pack.
//
// - The whole package is checked first (package_scan); a package that is
//   refused changes nothing in the game's folders.
// - A pack already installed with the same uuid is replaced whole: the new
//   copy is unpacked beside it (".addons-staging.NAME") and swapped in only
//   when complete, so a kill at any moment leaves the old or the new pack.
//   Leftovers of an interrupted install are cleaned by the next install,
//   listing or CleanLeftovers.
// - An installed newer version is kept; the report says so.
// - Installs into one game folder take turns (a lock on the folder).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/packages/manifest.h"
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
};

struct InstallReport {
  enum class Result { Installed, Refused, Failed };
  Result result = Result::Installed;
  Problem problem = Problem::None;  // Refused only
  std::string detail;               // Refused and Failed: what went wrong
  std::vector<PackOutcome> packs;
};

struct InstallOptions {
  PackageLimits limits;
  // Called after each step that changes the disk (a file unpacked, a pack
  // swapped in, an old copy removed); tests end the process here to show
  // that every moment leaves the old or the new pack.
  std::function<void()> afterStep;
  // Whether old and new copies may trade places in one step where the
  // folder's file system can; off, the way for other file systems is taken.
  bool allowExchange = true;
};

InstallReport InstallPackage(const std::string& packagePath, const std::string& gameFolder,
                             const InstallOptions& options = {});

struct InstalledEntry {
  PackKind kind = PackKind::Resources;
  std::string place;  // "behavior_packs/VO VOD"
  std::string name;
  std::string uuid;
  std::string version;
  std::string problem;  // set when the folder's manifest cannot be read
  // What turning the pack on needs of its manifest.
  std::vector<long long> versionNumbers;
  std::vector<PackDependency> dependencies;
  PackScope scope = PackScope::Any;
};

// Every pack folder under the game's three pack folders, by kind and name.
std::vector<InstalledEntry> ListInstalled(const std::string& gameFolder);

// Takes the pack at `place` ("behavior_packs/VO VOD", as ListInstalled
// gives it) out of the game's folder whole: it is moved out of sight under
// the folder's lock and then deleted, so a kill at any moment leaves the
// pack or nothing (what is left is cleaned as an interrupted install's
// leftovers are). Throws when no pack is at `place` or it cannot be moved.
void RemovePack(const std::string& gameFolder, const std::string& place);

// Finishes what an interrupted install left: half-unpacked copies are
// removed, and an old copy moved aside is put back when its place is empty.
// Returns how many leftovers were dealt with.
int CleanLeftovers(const std::string& gameFolder);

// The folder name a pack gets: its name without formatting codes and
// characters that do not belong in a file name.
std::string FolderNameFor(const std::string& packName, const std::string& uuid);

}  // namespace packages
