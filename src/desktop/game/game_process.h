// Whether the game runs: a process of the community launcher's game client
// (mcpelauncher-client, or a build of it named for its processor, such as
// mcpelauncher-client-arm64-v8a), native or inside the launcher's Flatpak,
// found through the process folder (/proc, or another root that tests
// fill). Only the user's own processes count: another user's game keeps
// its own folders.
//
// The client started with one file as its only argument is not a game: it
// hands the file to a running game and ends.
#pragma once

#include <optional>
#include <string>

namespace game {

struct RunningGame {
  long pid = 0;
  // The program as the process was started ("/usr/bin/mcpelauncher-client").
  std::string program;
  bool flatpak = false;  // it runs in a Flatpak sandbox
};

inline constexpr const char* kProcessRoot = "/proc";

// The first such process, by process id; none when the game does not run.
std::optional<RunningGame> FindRunningGame(const std::string& processRoot = kProcessRoot);

// Whether a program's file name is the game client's.
bool IsGameClientName(const std::string& fileName);

}  // namespace game
