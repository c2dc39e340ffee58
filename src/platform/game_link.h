// The game on this device, as the screens after an install see it: the
// player's worlds, turning the packs of an installed package on in a world
// or for the whole game, what of a package is installed already, whether
// the game runs, and starting it.
//
// Where the game's folder is at hand (the desktop with the community
// launcher), every operation works on it. On a phone another app's folder
// is out of reach: HasGameFolder() is false, Worlds() is empty, turning
// packs on answers NoGame and the installed state is not known; the game
// can still be opened.
//
// Turning a pack on turns on the installed packs it needs; a pack it needs
// that is not installed is named, with the app's own package that holds
// it when there is one. While the game runs nothing is written: the game
// keeps its lists open.
#pragma once

#include <string>
#include <vector>

#include "platform/package_reader.h"

namespace game_link {

struct World {
  std::string name;              // as the game shows it
  std::string id;                // stable: its folder's name
  long long lastPlayedSeconds = 0;  // Unix seconds; 0: not known
  std::string picturePath;       // its picture as a PNG file the screens can draw; empty: none
};

struct NeededPack {
  std::string name;     // empty: not known
  std::string uuid;
  std::string version;  // the least version asked for
  // The file name of the app's own package (in the streaming assets) that
  // holds it; empty when the app has none.
  std::string package;
  // The game's folder holds it at the version asked for or newer (only
  // said by PackageNeeds; false where the folder is out of reach).
  bool installed = false;
};

struct PackResult {
  enum class Result {
    TurnedOn,      // now on (it was off, or listed at another version)
    AlreadyOn,
    NotForPlace,   // this kind of pack is not turned on there (`reason`, in English)
    NeedsPacks,    // packs it needs are not installed (`needs`)
    NotInstalled,  // no pack of this uuid is installed
  };
  std::string name;
  std::string uuid;
  packages::PackKind kind = packages::PackKind::Resources;
  std::string version;
  Result result = Result::NotInstalled;
  // Turned on because a pack asked for needs it.
  bool companion = false;
  std::string reason;
  std::vector<NeededPack> needs;
};

struct TurnOnResult {
  enum class Outcome {
    Done,          // every pack asked for is on
    NotAll,        // some are not: see each pack's result
    GameRunning,   // nothing was written: the game must be closed first
    ListUnusable,  // a list of packs is not one the game can read; nothing was written
    NoSuchWorld,
    NoGame,        // the game's folder is not at hand
    Failed,        // a list could not be written; nothing was changed
  };
  Outcome outcome = Outcome::NoGame;
  std::string detail;  // what happened, in English, for the log
  std::vector<PackResult> packs;  // Done and NotAll; companions before the packs that need them
};

struct PackState {
  enum class State { NotInstalled, SameVersion, OlderInstalled, NewerInstalled };
  std::string name;
  std::string uuid;
  packages::PackKind kind = packages::PackKind::Resources;
  std::string packageVersion;    // "1.2.0"
  std::string installedVersion;  // empty: not installed
  State state = State::NotInstalled;
};

struct PackageState {
  bool known = false;  // the game's folder and the package could be read
  std::string detail;  // why not, in English
  std::vector<PackState> packs;
};

class GameLink {
 public:
  virtual ~GameLink() = default;
  virtual bool HasGameFolder() = 0;
  // Newest first.
  virtual std::vector<World> Worlds() = 0;
  // The packs of these uuids (an installed package's), with the packs they need.
  virtual TurnOnResult TurnOnInWorld(const std::string& worldId, const std::vector<std::string>& uuids) = 0;
  // For the whole game: resource packs only.
  virtual TurnOnResult TurnOnEverywhere(const std::vector<std::string>& uuids) = 0;
  // Each pack of the package (a file of the app's storage) against the game's folder.
  virtual PackageState StateOfPackage(const std::string& packagePath) = 0;
  // The packs that the package's packs need and it does not hold itself,
  // each once, with the app's own package that holds it and whether the
  // game's folder has it already; none when the package cannot be read.
  virtual std::vector<NeededPack> PackageNeeds(const std::string& packagePath) = 0;
  virtual bool GameRunning() = 0;
  // Whether the game can be started from here (the "Open Minecraft" button).
  virtual bool CanOpenGame() = 0;
  // Starts the game; false when it cannot be started.
  virtual bool OpenGame() = 0;
};

GameLink& Instance();
void Install(GameLink* link);

}  // namespace game_link
