#include "support/fake_game_link.h"

#include <filesystem>
#include <stdexcept>

namespace fakes {

FakeGameLink::FakeGameLink() { game_link::Install(this); }
FakeGameLink::~FakeGameLink() { game_link::Install(nullptr); }

std::vector<game_link::World> FakeGameLink::Worlds() {
  if (!worldsFail.empty()) throw std::runtime_error(worldsFail);
  return worlds;
}

game_link::TurnOnResult FakeGameLink::TurnOnInWorld(const std::string& worldId, const std::vector<std::string>& uuids) {
  turnOns.push_back({worldId, uuids});
  return turnOnAnswer;
}

game_link::TurnOnResult FakeGameLink::TurnOnEverywhere(const std::vector<std::string>& uuids) {
  turnOns.push_back({"", uuids});
  return turnOnAnswer;
}

std::vector<game_link::NeededPack> FakeGameLink::PackageNeeds(const std::string& packagePath) {
  const std::string name = std::filesystem::path(packagePath).filename().string();
  for (const auto& [package, packs] : needs) {
    if (package == name) return packs;
  }
  return {};
}

bool FakeGameLink::OpenGame() {
  ++gamesOpened;
  return gameOpens;
}

}  // namespace fakes
