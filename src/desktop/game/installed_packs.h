// The packs installed in the game's folder, read once and looked up by
// uuid or by what a user calls them; and the installed state of a
// package's packs (not installed, installed at its version, older or newer
// than the package's), as an add-on page shows it.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "desktop/packages/manifest.h"
#include "desktop/packages/pack_installer.h"

namespace game {

class InstalledPacks {
 public:
  // Lists the game folder's packs (pack_installer's ListInstalled).
  explicit InstalledPacks(const std::string& gameFolder);
  explicit InstalledPacks(std::vector<packages::InstalledEntry> entries);

  // The installed pack of the uuid; null when there is none.
  const packages::InstalledEntry* Find(const std::string& uuid) const;
  // The packs a user means by `what`: the pack of that uuid, else the
  // packs of that name (exactly, else ignoring case), else the one at that
  // place ("behavior_packs/VO VOD").
  std::vector<const packages::InstalledEntry*> Named(const std::string& what) const;

  const std::vector<packages::InstalledEntry>& all() const { return entries_; }

 private:
  std::vector<packages::InstalledEntry> entries_;  // readable manifests only
};

// The manifests of a package's packs, checked as installing checks the
// package, or why it cannot be installed.
std::variant<std::vector<packages::Manifest>, std::string> PackageManifests(const std::string& packageFile);

// A pack a package holds that the game's folder may not: its name and
// which package it is in, so that a pack needing it can say what to
// install.
struct KnownPack {
  std::string name;
  std::string package;  // the package file
};
using KnownPacks = std::map<std::string, KnownPack>;  // by uuid, lower case

// The packs of the given package files; a file that cannot be read adds
// none.
KnownPacks PacksOfPackages(const std::vector<std::string>& packageFiles);
// The packs of the .mcpack and .mcaddon files directly in `folder`.
KnownPacks PacksOfPackagesIn(const std::string& folder);

// What the game's folder holds of each pack of a package.
struct PackState {
  std::string name;
  std::string uuid;
  packages::PackKind kind = packages::PackKind::Resources;
  std::string packageVersion;    // "1.2.0"
  std::string installedVersion;  // empty: not installed
  std::string place;             // where it is installed
  enum class State { NotInstalled, SameVersion, OlderInstalled, NewerInstalled } state = State::NotInstalled;
};
struct PackageState {
  std::string problem;  // the package cannot be read
  std::vector<PackState> packs;
};
PackageState StateOfPackage(const std::string& packageFile, const InstalledPacks& installed);

}  // namespace game
