#include "desktop/standins/game_link_desktop.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <set>
#include <variant>
#include <system_error>

#include "desktop/game/game_process.h"
#include "desktop/game/installed_packs.h"
#include "desktop/game/pack_switch.h"
#include "desktop/game/worlds.h"
#include "engine/trace.h"
#include "platform/engine.h"

namespace standins {

namespace {

using game_link::PackResult;
using game_link::TurnOnResult;
using Status = game::PackSwitch::Status;

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
  return text;
}

// The app's own packages, which name the packs that a pack needs.
game::KnownPacks AppPackages() {
  try {
    return game::PacksOfPackagesIn(engine::files::StreamingAssetsPath());
  } catch (const std::exception&) {
    return {};  // no runtime: no assets to name them
  }
}

// Turning on answers only these; turning off is not the screens'.
PackResult::Result ResultOf(Status status) {
  switch (status) {
    case Status::TurnedOn:
    case Status::Updated: return PackResult::Result::TurnedOn;
    case Status::AlreadyOn: return PackResult::Result::AlreadyOn;
    case Status::NotForPlace: return PackResult::Result::NotForPlace;
    case Status::NeedsPacks: return PackResult::Result::NeedsPacks;
    default: return PackResult::Result::NotInstalled;
  }
}

game_link::PackState::State StateOf(game::PackState::State state) {
  using Out = game_link::PackState::State;
  switch (state) {
    case game::PackState::State::NotInstalled: return Out::NotInstalled;
    case game::PackState::State::SameVersion: return Out::SameVersion;
    case game::PackState::State::OlderInstalled: return Out::OlderInstalled;
    case game::PackState::State::NewerInstalled: return Out::NewerInstalled;
  }
  return Out::NotInstalled;
}

PackResult ResultOf(const game::PackSwitch& pack) {
  PackResult result;
  result.name = pack.name;
  result.uuid = pack.uuid;
  result.kind = pack.kind;
  result.version = pack.version;
  result.result = ResultOf(pack.status);
  result.companion = pack.companion;
  result.reason = pack.reason;
  for (const game::NeededPack& needed : pack.needs) {
    result.needs.push_back(
        {needed.name, needed.uuid, needed.version, std::filesystem::path(needed.package).filename().string()});
  }
  return result;
}

}  // namespace

std::string DesktopGameLink::GameFolder() const {
  if (!settings_.game) return "";
  return packages::FindGameFolder(*settings_.game).path;
}

bool DesktopGameLink::HasGameFolder() { return !GameFolder().empty(); }

std::vector<game_link::World> DesktopGameLink::Worlds() {
  std::vector<game_link::World> worlds;
  const std::string folder = GameFolder();
  if (folder.empty()) return worlds;
  for (const game::World& world : game::ListWorlds(folder)) {
    worlds.push_back({world.name, world.folder, world.lastPlayed,
                      world.iconPath.empty() ? "" : pictures_.PngOf(world.iconPath)});
  }
  return worlds;
}

TurnOnResult DesktopGameLink::TurnOnInWorld(const std::string& worldId, const std::vector<std::string>& uuids) {
  return TurnOn(worldId, false, uuids);
}

TurnOnResult DesktopGameLink::TurnOnEverywhere(const std::vector<std::string>& uuids) { return TurnOn("", true, uuids); }

TurnOnResult DesktopGameLink::TurnOn(const std::string& worldId, bool global, const std::vector<std::string>& uuids) {
  engine::trace::Emit("game on " + (global ? std::string("global") : worldId) + " " + Joined(uuids));
  TurnOnResult result;
  const std::string folder = GameFolder();
  if (folder.empty()) {
    result.detail = "the game's folder is not at hand";
    return result;
  }
  if (const auto running = game::FindRunningGame(settings_.processFolder)) {
    result.outcome = TurnOnResult::Outcome::GameRunning;
    result.detail = "the game runs (process " + std::to_string(running->pid) + ")";
    return result;
  }
  game::ListPlace place = game::ListPlace::Global();
  if (!global) {
    const auto worlds = game::ListWorlds(folder);
    const auto world = std::find_if(worlds.begin(), worlds.end(), [&](const game::World& w) { return w.folder == worldId; });
    if (world == worlds.end()) {
      result.outcome = TurnOnResult::Outcome::NoSuchWorld;
      result.detail = "no world has the folder " + worldId;
      return result;
    }
    place = game::ListPlace::InWorld(*world);
  }
  const game::SwitchReport report = game::TurnOn(folder, place, uuids, AppPackages());
  if (!report.problem.empty()) {
    result.outcome = report.listUnreadable ? TurnOnResult::Outcome::ListUnusable : TurnOnResult::Outcome::Failed;
    result.detail = report.problem;
    engine::log::Error("Packs not turned on in " + place.Describe() + ": " + result.detail);
    return result;
  }
  for (const game::PackSwitch& pack : report.packs) {
    result.packs.push_back(ResultOf(pack));
    engine::log::Info("Turn on " + pack.name + " " + pack.version + " in " + place.Describe() +
                      (pack.reason.empty() ? "" : ": " + pack.reason));
  }
  result.outcome = report.done() ? TurnOnResult::Outcome::Done : TurnOnResult::Outcome::NotAll;
  result.detail = "turned on in " + place.Describe();
  return result;
}

game_link::PackageState DesktopGameLink::StateOfPackage(const std::string& packagePath) {
  game_link::PackageState result;
  const std::string folder = GameFolder();
  if (folder.empty()) {
    result.detail = "the game's folder is not at hand";
    return result;
  }
  const game::PackageState state = game::StateOfPackage(packagePath, game::InstalledPacks(folder));
  if (!state.problem.empty()) {
    result.detail = state.problem;
    return result;
  }
  result.known = true;
  for (const game::PackState& pack : state.packs) {
    result.packs.push_back({pack.name, pack.uuid, pack.kind, pack.packageVersion, pack.installedVersion,
                            StateOf(pack.state)});
  }
  return result;
}

std::vector<game_link::NeededPack> DesktopGameLink::PackageNeeds(const std::string& packagePath) {
  std::vector<game_link::NeededPack> needs;
  const auto manifests = game::PackageManifests(packagePath);
  const auto* packs = std::get_if<std::vector<packages::Manifest>>(&manifests);
  if (!packs) return needs;
  auto lower = [](std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  std::set<std::string> named;  // the package's own packs, then each need once
  for (const packages::Manifest& pack : *packs) named.insert(lower(pack.uuid));
  const game::KnownPacks known = AppPackages();
  std::optional<game::InstalledPacks> installed;
  if (const std::string folder = GameFolder(); !folder.empty()) installed.emplace(folder);
  for (const packages::Manifest& pack : *packs) {
    for (const packages::PackDependency& dependency : pack.dependencies) {
      const std::string uuid = lower(dependency.uuid);
      if (!named.insert(uuid).second) continue;
      game_link::NeededPack need;
      need.uuid = uuid;
      need.version = packages::VersionText(dependency.version);
      if (const auto app = known.find(uuid); app != known.end()) {
        need.name = app->second.name;
        need.package = std::filesystem::path(app->second.package).filename().string();
      }
      if (installed) {
        const packages::InstalledEntry* there = installed->Find(uuid);
        need.installed = there && !(there->versionNumbers < dependency.version);
        if (there && need.name.empty()) need.name = there->name;
      }
      needs.push_back(std::move(need));
    }
  }
  return needs;
}

bool DesktopGameLink::GameRunning() { return game::FindRunningGame(settings_.processFolder).has_value(); }

bool DesktopGameLink::CanOpenGame() { return game::LauncherCommand(settings_.programs).has_value(); }

bool DesktopGameLink::OpenGame() {
  const auto command = game::LauncherCommand(settings_.programs);
  if (!command) {
    engine::log::Error("Cannot open Minecraft: neither the launcher nor its Flatpak is installed");
    return false;
  }
  engine::trace::Emit("game open " + command->argv.front());
  if (!settings_.launch) return true;
  try {
    launcher_.Start(command->argv);
  } catch (const std::system_error& failure) {
    engine::log::Error(std::string("Cannot open Minecraft: ") + failure.what());
    return false;
  }
  engine::log::Info("Opened Minecraft through " + command->what);
  return true;
}

}  // namespace standins
