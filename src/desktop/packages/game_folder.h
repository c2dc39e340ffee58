// Finds the game's data folder (the "games/com.mojang" folder that holds
// behavior_packs/, resource_packs/ and skin_packs/). A folder named by the
// user (--game DIR, or the setting game.folder) is the only one looked at;
// otherwise the community launcher's folder, native and then Flatpak. A
// folder counts when it exists.
#pragma once

#include <string>
#include <vector>

namespace packages {

struct GameFolderSearch {
  // The folder named by the user; empty: look in the known places.
  std::string named;
  // How the user named it, for messages ("--game", "game.folder").
  std::string namedBy;
  // The environment the known places are built from.
  std::string home;
  std::string xdgDataHome;

  // The process's own HOME and XDG_DATA_HOME.
  static GameFolderSearch FromEnvironment(std::string named = {}, std::string namedBy = {});
};

struct GameFolder {
  std::string path;   // empty: none found
  std::string found;  // how it was found: "--game", "the community launcher", ...
  // When none was found: where it was looked for, for the user.
  std::vector<std::string> lookedAt;

  bool exists() const { return !path.empty(); }
  // One line saying where no game folder was found.
  std::string NotFoundText() const;
};

// The known places, in the order they are tried, with how each is called.
struct KnownPlace {
  std::string path;
  std::string what;
};
std::vector<KnownPlace> KnownPlaces(const GameFolderSearch& search);

GameFolder FindGameFolder(const GameFolderSearch& search);

}  // namespace packages
