// The game's worlds as the player knows them: every folder of
// minecraftWorlds/ that holds a level.dat or a levelname.txt, with the name
// the game shows, when it was last played and its picture, newest first.
//
// The name is levelname.txt's first line, else level.dat's LevelName, else
// the folder's name; last played is level.dat's LastPlayed, else the time
// level.dat was last written. A world whose level.dat cannot be read whole
// is still listed, with what was wrong.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

struct World {
  std::string name;
  std::string folder;        // the folder's name under minecraftWorlds/
  std::string path;          // the folder itself
  long long lastPlayed = 0;  // Unix seconds; 0: not known
  std::string iconPath;      // world_icon.jpeg; empty when the world has none
  std::string problem;       // what of level.dat could not be read
};

// "<game folder>/minecraftWorlds"
std::string WorldsFolder(const std::string& gameFolder);

// Newest first; a game without worlds gives none.
std::vector<World> ListWorlds(const std::string& gameFolder);

// The world a user named, by its folder's name or by its name (exactly,
// else ignoring case). A name that several worlds share, or one no world
// has, leaves `world` empty and says why in `problem`, listing the worlds.
struct WorldLookup {
  std::optional<World> world;
  std::string problem;
};
WorldLookup FindWorld(const std::vector<World>& worlds, const std::string& nameOrFolder);

// "2024-05-01 14:03" in local time; "never" for 0.
std::string LastPlayedText(long long unixSeconds);

}  // namespace game
