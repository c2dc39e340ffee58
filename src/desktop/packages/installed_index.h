// The packs installed in a game folder, read once: every pack folder of
// behavior_packs/, resource_packs/ and skin_packs/ with its manifest, found
// by uuid. An install keeps one index for its whole run and updates it as
// it goes, so that installing N packs reads the game's folders once.
//
// Hidden folders (an install's leftovers) are no packs, and plain files in
// a kind's folder are not looked at. A pack folder whose manifest cannot
// be used is listed with the reason; a kind's folder that cannot be read
// (no permission, or a file in its place) is listed as unreadable, never
// taken for an empty one.
#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/packages/folder_handle.h"
#include "desktop/packages/manifest.h"
#include "desktop/packages/package_rules.h"

namespace packages {

// The three kinds, in the order they are listed.
inline constexpr PackKind kPackKinds[] = {PackKind::Behavior, PackKind::Resources, PackKind::Skins};

struct InstalledPack {
  PackKind kind = PackKind::Resources;
  std::string folder;  // its folder's name under the kind's folder
  Manifest manifest;   // the name as shown (the English text of a text key)
  // "behavior_packs/VO VOD"
  std::string place() const;
};

// A folder under a kind's folder that is no usable pack, or a kind's
// folder that cannot be read (then `folder` is empty).
struct UnusableFolder {
  PackKind kind = PackKind::Resources;
  std::string folder;
  std::string problem;
  std::string place() const;
};

class InstalledIndex {
 public:
  // Reads the game folder's packs, the manifests on up to `threads`
  // threads; throws FolderError when the game folder itself cannot be read.
  static InstalledIndex Read(const FolderHandle& game, unsigned threads = 1);

  // Every pack, by kind and then folder name.
  std::vector<const InstalledPack*> packs() const;
  // Every copy of the uuid (lower case), by kind and then folder name.
  std::vector<const InstalledPack*> Find(const std::string& uuid) const;
  const std::vector<UnusableFolder>& unusable() const { return unusable_; }
  bool complete() const;  // no kind's folder was unreadable

  // Whether anything of that name is in the kind's folder.
  bool Taken(PackKind kind, const std::string& name) const;

  // What an install changed.
  void Put(InstalledPack pack);
  void Remove(PackKind kind, const std::string& folder);

 private:
  using Place = std::pair<PackKind, std::string>;
  std::map<Place, InstalledPack> byPlace_;
  std::unordered_map<std::string, std::set<Place>> byUuid_;
  std::set<Place> names_;  // every name in every kind's folder
  std::vector<UnusableFolder> unusable_;
};

// Reads a pack folder's manifest and its English name; the reason when it
// cannot be used.
std::variant<Manifest, std::string> ReadPackManifest(const FolderHandle& folder, const PackageLimits& limits = {});

}  // namespace packages
