// What an add-on page says of the add-on's packs in the game: installed
// (at which version), an update to the app's newer version, or not
// installed; nothing where the game's folder is out of reach.
#pragma once

#include <string>

#include "platform/game_link.h"

namespace content {

struct InstalledBadge {
  enum class Kind {
    Hidden,        // the game's folder or the package cannot be read
    Installed,     // every pack is there at the package's version or newer
    Update,        // a pack is older than the package's, or missing beside ones that are there
    NotInstalled,  // none of its packs is there
  };
  Kind kind = Kind::Hidden;
  // Installed: the highest installed version; Update: the version it
  // updates to (the package's highest).
  std::string version;
};

InstalledBadge BadgeOf(const game_link::PackageState& state);

// "Installed 1.1.0", "Update to 1.2.0", "Not installed", in the device's
// language; empty for Hidden.
std::string BadgeText(const InstalledBadge& badge);

// Orders versions such as "1.10.0" and "1.2.0" by their numbers.
bool VersionLess(const std::string& a, const std::string& b);

}  // namespace content
