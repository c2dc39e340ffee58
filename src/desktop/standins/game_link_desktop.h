// The desktop's game link: the game's folder of the community launcher
// (where the content opener installs packages), its worlds and lists of
// packs (src/desktop/game/), the running game found in the process folder,
// and the launcher started for "Open Minecraft". The worlds' pictures are
// given as PNG files (world_pictures.h).
//
// Trace lines, for scenarios: "game on WORLD-ID UUID,UUID" or "game on
// global UUID,UUID" for each change of lists asked for, and "game open
// COMMAND" when the game is started. With `launch` off the launcher is not
// started, only recorded.
#pragma once

#include <optional>
#include <string>

#include "desktop/game/launcher.h"
#include "desktop/game/world_pictures.h"
#include "desktop/packages/game_folder.h"
#include "desktop/standins/opener_launcher.h"
#include "platform/game_link.h"

namespace standins {

struct GameLinkSettings {
  // Where to look for the game's folder; none: there is none.
  std::optional<packages::GameFolderSearch> game;
  std::string processFolder = game::kProcessRoot;
  game::ProgramSearch programs = game::ProgramSearch::FromEnvironment();
  bool launch = true;
};

class DesktopGameLink : public game_link::GameLink {
 public:
  explicit DesktopGameLink(GameLinkSettings settings = {}) : settings_(std::move(settings)) {}

  // Changes apply to the next call.
  GameLinkSettings& settings() { return settings_; }

  bool HasGameFolder() override;
  std::vector<game_link::World> Worlds() override;
  game_link::TurnOnResult TurnOnInWorld(const std::string& worldId, const std::vector<std::string>& uuids) override;
  game_link::TurnOnResult TurnOnEverywhere(const std::vector<std::string>& uuids) override;
  game_link::PackageState StateOfPackage(const std::string& packagePath) override;
  std::vector<game_link::NeededPack> PackageNeeds(const std::string& packagePath) override;
  bool GameRunning() override;
  bool CanOpenGame() override;
  bool OpenGame() override;

 private:
  std::string GameFolder() const;
  game_link::TurnOnResult TurnOn(const std::string& worldId, bool global, const std::vector<std::string>& uuids);

  GameLinkSettings settings_;
  ProgramLauncher launcher_;
  game::WorldPictures pictures_;
};

}  // namespace standins
