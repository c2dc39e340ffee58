#include "desktop/host/world_commands.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <variant>

#include "desktop/game/installed_packs.h"
#include "desktop/game/pack_list.h"
#include "desktop/game/pack_switch.h"
#include "desktop/game/worlds.h"
#include "desktop/host/install_commands.h"
#include "desktop/packages/manifest.h"
#include "desktop/packages/pack_installer.h"
#include "desktop/packages/printable_text.h"
#include "desktop/standins/game_handoff.h"

namespace desktop {

const char* const kExitCodesHelp =
    "Exit codes: 0 done; 1 something was refused or failed (its line says why; a list of packs that is not valid "
    "JSON or an unknown world changes nothing); 2 no game folder found; 3 Minecraft is running (close it first; "
    "nothing was written); 4 a pack needs another pack that is not installed (named in its line; it is not turned "
    "on); 64 the command line is wrong";

namespace {

using game::ListPlace;
using game::PackSwitch;
using Status = PackSwitch::Status;

// Names and paths from the game's files, without the control characters
// or broken UTF-8 that would steer a terminal.
std::string Shown(const std::string& text) { return packages::Printable(text); }

// The worse of two outcomes: a refusal over a missing pack over success.
int Worse(int a, int b) {
  for (int code : {kExitNoGame, kExitRefused, kExitNeedsPacks}) {
    if (a == code || b == code) return code;
  }
  return std::max(a, b);
}

bool RefusedWhileRunning(const GameCommandSetup& setup, std::ostream& out) {
  const auto running = game::FindRunningGame(setup.processFolder);
  if (!running) return false;
  out << "addons: Close Minecraft first: while it runs it keeps its worlds and lists of packs open (process "
      << running->pid << (running->flatpak ? ", in its Flatpak" : "") << "); nothing was changed\n";
  return true;
}

std::optional<ListPlace> PlaceFor(const std::string& gameFolder, const PackTarget& target, std::ostream& out) {
  if (target.global) return ListPlace::Global();
  const auto found = game::FindWorld(game::ListWorlds(gameFolder), target.world);
  if (!found.world) {
    out << "addons: " << Shown(found.problem) << "; nothing was changed\n";
    return std::nullopt;
  }
  return ListPlace::InWorld(*found.world);
}

// What a change of lists needs first: the game's folder, the game not
// running and the place named. Without a place, `code` says why.
struct ListChange {
  packages::GameFolder folder;
  std::optional<ListPlace> place;
  int code = kExitDone;
};

ListChange PrepareListChange(const GameCommandSetup& setup, const PackTarget& target, std::ostream& out) {
  ListChange change;
  if (!FindGameFolderOrSay(setup.search, out, change.folder)) change.code = kExitNoGame;
  else if (RefusedWhileRunning(setup, out)) change.code = kExitGameRuns;
  else if (!(change.place = PlaceFor(change.folder.path, target, out))) change.code = kExitRefused;
  return change;
}

std::string NeedsText(const std::vector<game::NeededPack>& needs) {
  std::string text;
  for (const game::NeededPack& needed : needs) {
    if (!text.empty()) text += "; ";
    text += "needs " + (needed.name.empty() ? "the pack " + needed.uuid : Shown(needed.name));
    if (!needed.installedVersion.empty()) {
      text += " " + needed.version + " or newer (" + needed.installedVersion + " is installed)";
    } else if (needed.name.empty() && !needed.version.empty()) {
      text += " " + needed.version;
    }
    text += ": install it too";
    if (!needed.package.empty()) text += " (" + Shown(needed.package) + ")";
  }
  return text;
}

std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + Shown(item);
  return text;
}

std::string SwitchText(const PackSwitch& pack, const ListPlace& place) {
  const std::string where = Shown(place.Describe());
  switch (pack.status) {
    case Status::TurnedOn: return "turned on in " + where + (pack.companion ? ", as a pack turned on needs it" : "");
    case Status::Updated: return "turned on in " + where + " at " + pack.version + " (it was listed at another version)";
    case Status::AlreadyOn: return "on in " + where + " already";
    case Status::TurnedOff:
      return "turned off in " + where +
             (pack.neededBy.empty() ? "" : "; still on there and needing it: " + Joined(pack.neededBy));
    case Status::WasOff: return "not on in " + where;
    case Status::NotForPlace: return "not turned on in " + where + ": " + pack.reason;
    case Status::NeedsPacks: return "not turned on in " + where + ": " + NeedsText(pack.needs);
    case Status::NotInstalled: return "no pack of this uuid is installed or listed in " + where;
  }
  return "";
}

int Report(const game::SwitchReport& report, const ListPlace& place, std::ostream& out) {
  if (!report.problem.empty()) {
    out << "addons: " << Shown(report.problem) << "; nothing was changed\n";
    return kExitRefused;
  }
  int code = kExitDone;
  for (const PackSwitch& pack : report.packs) {
    const std::string who = pack.name.empty() ? pack.uuid : pack.name + " " + pack.version;
    out << Shown(who) << ": " << SwitchText(pack, place) << "\n";
    if (pack.status == Status::NeedsPacks) code = Worse(code, kExitNeedsPacks);
    else if (pack.status == Status::NotInstalled || (pack.status == Status::NotForPlace && !pack.companion)) {
      code = Worse(code, kExitRefused);
    }
  }
  return code;
}

game::KnownPacks Known(const GameCommandSetup& setup, const std::vector<std::string>& files) {
  game::KnownPacks known = game::PacksOfPackages(files);
  if (!setup.assetsFolder.empty()) known.merge(game::PacksOfPackagesIn(setup.assetsFolder));
  return known;
}

// The installed packs the user means, every name resolved; none (and the
// reasons printed) when one names no pack, or several where one is needed.
std::optional<std::vector<const packages::InstalledEntry*>> Resolve(const game::InstalledPacks& installed,
                                                                    const std::vector<std::string>& names,
                                                                    bool oneEach, std::ostream& out) {
  std::vector<const packages::InstalledEntry*> packs;
  bool ok = true;
  for (const std::string& name : names) {
    const auto found = installed.Named(name);
    if (found.empty()) {
      out << "addons: no installed pack is called \"" << Shown(name) << "\" (addons installed lists them)\n";
      ok = false;
    } else if (oneEach && found.size() > 1) {
      out << "addons: several packs are called \"" << Shown(name) << "\"; name one by its uuid or place:";
      for (const auto* pack : found) out << " " << Shown(pack->uuid) << " (" << Shown(pack->place) << ")";
      out << "\n";
      ok = false;
    } else {
      packs.insert(packs.end(), found.begin(), found.end());
    }
  }
  if (!ok) return std::nullopt;
  return packs;
}

}  // namespace

int ListWorlds(const GameCommandSetup& setup, std::ostream& out) {
  packages::GameFolder folder;
  if (!FindGameFolderOrSay(setup.search, out, folder)) return kExitNoGame;
  out << "Game folder: " << Shown(folder.path) << " (" << folder.found << ")\n";
  const auto worlds = game::ListWorlds(folder.path);
  if (worlds.empty()) out << "The game has no worlds yet.\n";
  for (const game::World& world : worlds) {
    out << Shown(world.name) << ": last played " << game::LastPlayedText(world.lastPlayed) << ", folder minecraftWorlds/"
        << Shown(world.folder);
    if (!world.problem.empty()) out << " (level.dat: " << world.problem << ")";
    out << "\n";
  }
  return kExitDone;
}

int InstallAndTurnOn(const GameCommandSetup& setup, const std::vector<std::string>& files, const PackTarget& target,
                     std::ostream& out) {
  packages::GameFolder folder;
  std::optional<ListPlace> place;
  if (!target.any()) {
    if (!FindGameFolderOrSay(setup.search, out, folder)) return kExitNoGame;
  } else {
    ListChange change = PrepareListChange(setup, target, out);
    if (!change.place) return change.code;
    folder = std::move(change.folder);
    place = std::move(change.place);
    // A list that cannot be changed stops the install before it starts.
    std::vector<packages::PackKind> kinds;
    for (const std::string& file : files) {
      const auto manifests = game::PackageManifests(file);
      if (const auto* packs = std::get_if<std::vector<packages::Manifest>>(&manifests)) {
        for (const packages::Manifest& pack : *packs) kinds.push_back(pack.kind);
      }
    }
    if (const std::string problem = game::ListsProblem(folder.path, *place, kinds); !problem.empty()) {
      out << "addons: " << Shown(problem) << "; nothing was installed or changed\n";
      return kExitRefused;
    }
  }

  int code = kExitDone;
  std::vector<std::string> toInstall = files;
  const auto running = target.any() ? std::nullopt : game::FindRunningGame(setup.processFolder);
  std::string whyNotHanded;
  if (running) {
    toInstall.clear();
    standins::ProgramLauncher launcher;
    for (const std::string& file : files) {
      const auto handed = standins::HandToRunningGame(launcher, *running, setup.programs, file);
      if (handed.result == standins::GameImport::Result::Handed) {
        out << Shown(file) << ": handed to the running Minecraft (through " << handed.via
            << "), which imports it on its own screen\n";
      } else {
        toInstall.push_back(file);
        whyNotHanded = handed.detail;
      }
    }
  }

  std::vector<packages::PackOutcome> installed;
  if (!toInstall.empty()) code = Worse(code, InstallPackages(toInstall, setup.search, out, &installed));
  if (running && !toInstall.empty()) {
    out << "Minecraft is running and cannot take the packages itself (" << Shown(whyNotHanded)
        << "): the packs appear in it after it restarts\n";
  }

  const game::KnownPacks known = Known(setup, files);
  if (place) {
    std::vector<std::string> uuids;
    for (const packages::PackOutcome& pack : installed) uuids.push_back(pack.uuid);
    if (!uuids.empty()) code = Worse(code, Report(game::TurnOn(folder.path, *place, uuids, known), *place, out));
    return code;
  }
  const game::InstalledPacks index(folder.path);
  for (const packages::PackOutcome& pack : installed) {
    const auto missing = game::MissingDependencies(index, pack.uuid, known);
    if (missing.empty()) continue;
    out << Shown(pack.name) << " " << pack.version << ": " << NeedsText(missing) << "\n";
    code = Worse(code, kExitNeedsPacks);
  }
  return code;
}

int EnablePacks(const GameCommandSetup& setup, const std::vector<std::string>& names, const PackTarget& target,
                std::ostream& out) {
  const ListChange change = PrepareListChange(setup, target, out);
  if (!change.place) return change.code;
  const std::string& gameFolder = change.folder.path;
  const ListPlace& place = *change.place;
  const game::InstalledPacks installed(gameFolder);
  const auto packs = Resolve(installed, names, false, out);
  if (!packs) return kExitRefused;
  std::vector<std::string> uuids;
  for (const auto* pack : *packs) uuids.push_back(pack->uuid);
  return Report(game::TurnOn(gameFolder, place, uuids, Known(setup, {})), place, out);
}

int DisablePacks(const GameCommandSetup& setup, const std::vector<std::string>& names, const PackTarget& target,
                 std::ostream& out) {
  const ListChange change = PrepareListChange(setup, target, out);
  if (!change.place) return change.code;
  const std::string& gameFolder = change.folder.path;
  const ListPlace& place = *change.place;
  // A name of no installed pack may still be the uuid of a listed one.
  const game::InstalledPacks installed(gameFolder);
  std::vector<std::string> uuids;
  for (const std::string& name : names) {
    const auto found = installed.Named(name);
    if (found.empty()) uuids.push_back(name);
    for (const auto* pack : found) uuids.push_back(pack->uuid);
  }
  return Report(game::TurnOff(gameFolder, place, uuids), place, out);
}

int RemovePacks(const GameCommandSetup& setup, const std::vector<std::string>& names, std::ostream& out) {
  packages::GameFolder folder;
  if (!FindGameFolderOrSay(setup.search, out, folder)) return kExitNoGame;
  if (RefusedWhileRunning(setup, out)) return kExitGameRuns;
  const game::InstalledPacks installed(folder.path);
  const auto packs = Resolve(installed, names, true, out);
  if (!packs) return kExitRefused;
  int code = kExitDone;
  std::set<std::string> removed;
  for (const packages::InstalledEntry* pack : *packs) {
    if (!removed.insert(pack->place).second) continue;
    try {
      packages::RemovePack(folder.path, pack->place);
    } catch (const std::exception& error) {
      out << Shown(pack->name) << " " << pack->version << ": not removed: " << Shown(error.what()) << "\n";
      code = kExitRefused;
      continue;
    }
    out << Shown(pack->name) << " " << pack->version << ": removed from " << Shown(pack->place) << "\n";
    const auto listings = game::PlacesListing(folder.path, pack->uuid);
    if (!listings.places.empty()) {
      out << "  still listed in " << Joined(listings.places)
          << ", where the game shows it as missing: addons disable " << Shown(pack->uuid)
          << " --world NAME (or --global) takes it off\n";
    }
    for (const std::string& unreadable : listings.unreadable) {
      out << "  " << Shown(unreadable) << ", so whether it lists the pack is not known\n";
    }
    std::vector<std::string> neededBy;
    for (const auto& other : installed.all()) {
      if (removed.contains(other.place)) continue;
      for (const auto& dependency : other.dependencies) {
        if (game::SameUuid(dependency.uuid, pack->uuid)) neededBy.push_back(other.name);
      }
    }
    if (!neededBy.empty()) out << "  still installed and needing it: " << Joined(neededBy) << "\n";
  }
  return code;
}

}  // namespace desktop
