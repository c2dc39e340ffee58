// The command line's commands for the game's worlds and the packs turned on
// in them:
//
//   addons worlds                                  the worlds, newest first
//   addons install FILE... [--world NAME|--global] install, and turn the packs on
//   addons enable PACK... --world NAME|--global    turn installed packs on
//   addons disable PACK... --world NAME|--global   turn them off
//   addons remove PACK...                          take packs out of the game's folder
//
// Turning a pack on turns on the installed packs it needs; a pack it needs
// that is not installed is named ("needs NAME: install it too"). While the
// game runs nothing of its folders is written by --world, --global,
// enable, disable or remove; a plain install then goes to the running
// game's own import when the launcher's client is found.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/game/game_process.h"
#include "desktop/game/launcher.h"
#include "desktop/packages/game_folder.h"

namespace desktop {

enum ExitCode {
  kExitDone = 0,
  kExitRefused = 1,     // something asked for was refused or failed; its line says why
  kExitNoGame = 2,      // no game folder was found
  kExitGameRuns = 3,    // Minecraft runs: nothing was written
  kExitNeedsPacks = 4,  // a pack needs a pack that is not installed (named)
};

// The exit codes as --help explains them.
extern const char* const kExitCodesHelp;

struct GameCommandSetup {
  packages::GameFolderSearch search;
  // Where the running game is looked for (/proc; tests give their own).
  std::string processFolder = game::kProcessRoot;
  game::ProgramSearch programs;
  // The app's own packages: they name the packs a pack needs.
  std::string assetsFolder;
};

// Where packs are turned on: a world by name or folder, or the whole game.
struct PackTarget {
  std::string world;
  bool global = false;
  bool any() const { return global || !world.empty(); }
};

int ListWorlds(const GameCommandSetup& setup, std::ostream& out);
int InstallAndTurnOn(const GameCommandSetup& setup, const std::vector<std::string>& files, const PackTarget& target,
                     std::ostream& out);
int EnablePacks(const GameCommandSetup& setup, const std::vector<std::string>& packs, const PackTarget& target,
                std::ostream& out);
int DisablePacks(const GameCommandSetup& setup, const std::vector<std::string>& packs, const PackTarget& target,
                 std::ostream& out);
int RemovePacks(const GameCommandSetup& setup, const std::vector<std::string>& packs, std::ostream& out);

}  // namespace desktop
