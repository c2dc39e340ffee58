// Where the community launcher's programs are, and the commands that use
// them: starting the launcher ("Open Minecraft": the native launcher
// program mcpelauncher-ui-qt, else the launcher's Flatpak), and handing a
// package to the running game's own import (the game client given the
// file: it forwards the path over the running game's file_handler socket,
// and the game shows its import screen).
//
// Commands are argument lists for a program started without a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/game/game_process.h"

namespace game {

inline constexpr const char* kFlatpakApp = "io.mrarm.mcpelauncher";

struct ProgramSearch {
  std::vector<std::string> path;  // the folders of PATH, in order
  // Flatpak's installations: the user's and the system's.
  std::vector<std::string> flatpakInstallations;

  // From PATH, FLATPAK_USER_DIR, XDG_DATA_HOME and HOME.
  static ProgramSearch FromEnvironment();
};

// The executable file of that name in the PATH folders; empty when none.
std::string FindProgram(const ProgramSearch& search, const std::string& name);

// Whether the launcher's Flatpak is installed (and flatpak is there to
// run it).
bool FlatpakInstalled(const ProgramSearch& search);

struct Command {
  std::vector<std::string> argv;
  std::string what;  // "the launcher", "the launcher's Flatpak"
};

// How to start the launcher; none when neither is installed.
std::optional<Command> LauncherCommand(const ProgramSearch& search);

// How to hand `package` (an absolute path that ImportProblem accepts) to
// the running game; none when the client program is not found.
std::optional<Command> ImportCommand(const ProgramSearch& search, const RunningGame& running,
                                     const std::string& package);

// Why the game's import would not take the file at this path as it is:
// it must be absolute, end in .mcpack or .mcaddon and hold no "&" (the
// client splits its request at "&"). Empty when it would.
std::string ImportProblem(const std::string& path);

}  // namespace game
