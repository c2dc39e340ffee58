// A fake game link for unit tests: it answers with what the test sets (by
// default a device without the game's folder, as a phone is) and records
// what it was asked to turn on and open.
//
// Constructing a FakeGameLink installs it as the process's game link;
// destroying it uninstalls it again.
#pragma once

#include <string>
#include <vector>

#include "platform/game_link.h"

namespace fakes {

class FakeGameLink : public game_link::GameLink {
 public:
  FakeGameLink();
  ~FakeGameLink() override;
  FakeGameLink(const FakeGameLink&) = delete;
  FakeGameLink& operator=(const FakeGameLink&) = delete;

  bool gameFolder = false;
  std::vector<game_link::World> worlds;
  // What turning on answers; its outcome is Done unless the test says.
  game_link::TurnOnResult turnOnAnswer{game_link::TurnOnResult::Outcome::Done, "", {}};
  game_link::PackageState state;
  // What PackageNeeds answers, by the package's file name.
  std::vector<std::pair<std::string, std::vector<game_link::NeededPack>>> needs;
  bool running = false;
  bool canOpenGame = false;
  bool gameOpens = true;
  // When set, reading the worlds throws std::runtime_error with this text.
  std::string worldsFail;

  struct TurnOn {
    std::string world;  // empty: everywhere
    std::vector<std::string> uuids;
  };
  std::vector<TurnOn> turnOns;
  int gamesOpened = 0;

  bool HasGameFolder() override { return gameFolder; }
  std::vector<game_link::World> Worlds() override;
  game_link::TurnOnResult TurnOnInWorld(const std::string& worldId, const std::vector<std::string>& uuids) override;
  game_link::TurnOnResult TurnOnEverywhere(const std::vector<std::string>& uuids) override;
  game_link::PackageState StateOfPackage(const std::string&) override { return state; }
  std::vector<game_link::NeededPack> PackageNeeds(const std::string& packagePath) override;
  bool GameRunning() override { return running; }
  bool CanOpenGame() override { return canOpenGame; }
  bool OpenGame() override;
};

}  // namespace fakes
