// Hands a package to the running game's own import, through the launcher's
// game client (launcher.h): the client forwards the file to the running
// game, which shows its import screen and imports the packs itself, so
// nothing of the game's folders is written while it runs.
//
// The game takes only absolute .mcpack and .mcaddon paths without "&";
// any other path goes through a copy under a fitting name in a temporary
// folder, removed once the client has handed it over (the game copies it
// before it answers).
#pragma once

#include <string>

#include "desktop/game/game_process.h"
#include "desktop/game/launcher.h"
#include "desktop/standins/opener_launcher.h"

namespace standins {

struct GameImport {
  enum class Result {
    Handed,    // the running game took the file
    NoClient,  // the client program is not found
    Failed,    // the client could not hand it over (`detail` says why)
  };
  Result result = Result::NoClient;
  std::string detail;
  std::string via;  // "the launcher", "the launcher's Flatpak"
};

// Waits for the client no longer than `waitSeconds`; a client still
// running then is ended and the hand-off counts as failed.
GameImport HandToRunningGame(ProgramLauncher& launcher, const game::RunningGame& running,
                             const game::ProgramSearch& programs, const std::string& package,
                             double waitSeconds = 15);

}  // namespace standins
