#include "desktop/game/pack_switch.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "desktop/game/pack_list.h"
#include "desktop/packages/folder_lock.h"
#include "desktop/packages/manifest.h"

namespace game {

namespace fs = std::filesystem;
using packages::InstalledEntry;
using packages::PackKind;
using Status = PackSwitch::Status;

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Why a pack of this kind and scope is not turned on at the place; empty
// when it may be.
std::string NotForPlace(const InstalledEntry& pack, const ListPlace& place) {
  if (pack.kind == PackKind::Skins) return "a skin pack is not turned on: its skins are chosen in the game's dressing room";
  if (place.global && pack.kind == PackKind::Behavior) {
    return "a behaviour pack works only in a world, not for the whole game";
  }
  if (place.global && pack.scope == packages::PackScope::World) return "the pack is made to be turned on in worlds only";
  if (!place.global && pack.scope == packages::PackScope::Global) {
    return "the pack is made to be turned on for the whole game only";
  }
  return "";
}

PackSwitch Describe(const InstalledEntry& pack) {
  PackSwitch result;
  result.uuid = pack.uuid;
  result.name = pack.name;
  result.kind = pack.kind;
  result.version = pack.version;
  return result;
}

NeededPack Needed(const packages::PackDependency& dependency, const InstalledEntry* older, const KnownPacks& known) {
  NeededPack needed;
  needed.uuid = dependency.uuid;
  needed.version = packages::VersionText(dependency.version);
  if (auto knownPack = known.find(Lower(dependency.uuid)); knownPack != known.end()) {
    needed.name = knownPack->second.name;
    needed.package = knownPack->second.package;
  }
  if (older) {
    if (needed.name.empty()) needed.name = older->name;
    needed.installedVersion = older->version;
  }
  return needed;
}

bool Satisfies(const InstalledEntry* pack, const packages::PackDependency& dependency) {
  return pack && packages::CompareVersions(pack->versionNumbers, dependency.version) >= 0;
}

// The lists a change reads and writes, each read once.
class OpenLists {
 public:
  // The list, read on first use; null (and `problem` set) when it cannot be.
  PackList* Get(const std::string& file) {
    if (auto open = lists_.find(file); open != lists_.end()) return &open->second;
    auto read = PackList::Read(file);
    if (auto* why = std::get_if<std::string>(&read)) {
      if (problem.empty()) problem = *why;
      return nullptr;
    }
    order_.push_back(file);
    return &lists_.emplace(file, std::get<PackList>(std::move(read))).first->second;
  }

  // The list if this change has read it already.
  const PackList* Find(const std::string& file) const {
    const auto open = lists_.find(file);
    return open == lists_.end() ? nullptr : &open->second;
  }

  // Saves the changed lists; when one fails, those saved before it are
  // put back and the problem is returned.
  std::string SaveAll() {
    std::vector<PackList*> saved;
    for (const std::string& file : order_) {
      PackList& list = lists_.at(file);
      try {
        list.Save();
        saved.push_back(&list);
      } catch (const std::exception& error) {
        for (PackList* earlier : saved) {
          try {
            earlier->Restore();
          } catch (const std::exception&) {
            // Its backup beside it still holds what it had.
          }
        }
        return error.what();
      }
    }
    return "";
  }

  std::string problem;

 private:
  std::map<std::string, PackList> lists_;
  std::vector<std::string> order_;
};

// Plans what turning the packs on means: every pack asked for and its
// installed dependencies, dependencies first, each with whether it may be
// turned on.
class Planner {
 public:
  Planner(const InstalledPacks& installed, const ListPlace& place, const KnownPacks& known)
      : installed_(installed), place_(place), known_(known) {}

  void Ask(const std::string& uuid) {
    if (auto at = index_.find(Lower(uuid)); at != index_.end()) {
      results_[at->second].companion = false;
      return;
    }
    const InstalledEntry* pack = installed_.Find(uuid);
    if (!pack) {
      PackSwitch missing;
      missing.uuid = uuid;
      missing.status = Status::NotInstalled;
      Add(std::move(missing));
      return;
    }
    Visit(*pack, false);
  }

  std::vector<PackSwitch> Finish() {
    // A pack on a cycle may have been planned before a pack it needs was
    // found wanting; carry the refusals along until nothing changes.
    for (bool again = true; again;) {
      again = false;
      for (PackSwitch& result : results_) {
        if (result.status != Status::TurnedOn) continue;
        for (const auto& dependency : installed_.Find(result.uuid)->dependencies) {
          const auto at = index_.find(Lower(dependency.uuid));
          if (at == index_.end() || results_[at->second].status != Status::NeedsPacks) continue;
          result.status = Status::NeedsPacks;
          AddNeeds(result, results_[at->second].needs);
          again = true;
        }
      }
    }
    // Companions only of packs that are not turned on are left off.
    std::set<std::string> wanted;
    std::vector<std::string> reach;
    for (const PackSwitch& result : results_) {
      if (!result.companion && result.status == Status::TurnedOn) reach.push_back(Lower(result.uuid));
    }
    while (!reach.empty()) {
      const std::string key = reach.back();
      reach.pop_back();
      if (!wanted.insert(key).second) continue;
      if (const InstalledEntry* pack = installed_.Find(key)) {
        for (const auto& dependency : pack->dependencies) reach.push_back(Lower(dependency.uuid));
      }
    }
    std::erase_if(results_, [&](const PackSwitch& result) {
      return result.companion && !wanted.contains(Lower(result.uuid));
    });
    return std::move(results_);
  }

 private:
  void Visit(const InstalledEntry& pack, bool companion) {
    PackSwitch result = Describe(pack);
    result.companion = companion;
    result.status = Status::TurnedOn;  // until something says otherwise
    result.reason = NotForPlace(pack, place_);
    if (!result.reason.empty()) {
      // Its companions are not turned on for a pack that is not.
      result.status = Status::NotForPlace;
      Add(std::move(result));
      return;
    }
    visiting_.insert(Lower(pack.uuid));
    for (const packages::PackDependency& dependency : pack.dependencies) {
      const InstalledEntry* needed = installed_.Find(dependency.uuid);
      if (!Satisfies(needed, dependency)) {
        AddNeeds(result, {Needed(dependency, needed, known_)});
        continue;
      }
      const std::string key = Lower(needed->uuid);
      if (visiting_.contains(key)) continue;  // a cycle: Finish settles it
      if (!index_.contains(key)) Visit(*needed, true);
      const PackSwitch& visited = results_[index_.at(key)];
      if (visited.status == Status::NeedsPacks) AddNeeds(result, visited.needs);
    }
    visiting_.erase(Lower(pack.uuid));
    if (!result.needs.empty()) result.status = Status::NeedsPacks;
    // After its dependencies, which Visit has added already.
    Add(std::move(result));
  }

  static void AddNeeds(PackSwitch& result, const std::vector<NeededPack>& needs) {
    for (const NeededPack& needed : needs) {
      const bool listed = std::any_of(result.needs.begin(), result.needs.end(),
                                      [&](const NeededPack& other) { return SameUuid(other.uuid, needed.uuid); });
      if (!listed) result.needs.push_back(needed);
    }
  }

  std::size_t Add(PackSwitch result) {
    const std::string key = Lower(result.uuid);
    results_.push_back(std::move(result));
    if (!key.empty()) index_[key] = results_.size() - 1;
    return results_.size() - 1;
  }

  const InstalledPacks& installed_;
  const ListPlace& place_;
  const KnownPacks& known_;
  std::vector<PackSwitch> results_;
  std::map<std::string, std::size_t> index_;  // by lower-case uuid
  std::set<std::string> visiting_;
};

std::vector<std::string> AllListFiles(const std::string& gameFolder, const ListPlace& place) {
  std::vector<std::string> files;
  for (PackKind kind : {PackKind::Behavior, PackKind::Resources}) {
    std::string file = ListFile(gameFolder, place, kind);
    if (!file.empty() && std::find(files.begin(), files.end(), file) == files.end()) files.push_back(std::move(file));
  }
  return files;
}

}  // namespace

std::string ListPlace::Describe() const { return global ? "the whole game" : "\"" + world.name + "\""; }

std::string ListFile(const std::string& gameFolder, const ListPlace& place, PackKind kind) {
  if (kind == PackKind::Skins) return "";
  if (place.global) {
    if (kind != PackKind::Resources) return "";
    return (fs::path(gameFolder) / "minecraftpe" / "global_resource_packs.json").string();
  }
  return (fs::path(place.world.path) /
          (kind == PackKind::Behavior ? "world_behavior_packs.json" : "world_resource_packs.json"))
      .string();
}

bool SwitchReport::done() const {
  // A companion that cannot be on there (a behaviour pack a global
  // resource pack names) is reported but fails nothing asked for.
  return problem.empty() && std::all_of(packs.begin(), packs.end(), [](const PackSwitch& pack) {
           return pack.status == Status::TurnedOn || pack.status == Status::Updated || pack.status == Status::AlreadyOn ||
                  pack.status == Status::TurnedOff || pack.status == Status::WasOff ||
                  (pack.companion && pack.status == Status::NotForPlace);
         });
}

SwitchReport TurnOn(const std::string& gameFolder, const ListPlace& place, const std::vector<std::string>& uuids,
                    const KnownPacks& known) {
  const InstalledPacks installed(gameFolder);
  Planner planner(installed, place, known);
  for (const std::string& uuid : uuids) planner.Ask(uuid);
  SwitchReport report;
  report.packs = planner.Finish();

  try {
    packages::FolderLock lock(gameFolder);
    OpenLists lists;
    for (PackSwitch& pack : report.packs) {
      if (pack.status != Status::TurnedOn) continue;
      pack.listFile = ListFile(gameFolder, place, pack.kind);
      PackList* list = lists.Get(pack.listFile);
      if (!list) continue;
      switch (list->TurnOn(pack.uuid, installed.Find(pack.uuid)->versionNumbers)) {
        case PackList::Change::Added: pack.status = Status::TurnedOn; break;
        case PackList::Change::Updated: pack.status = Status::Updated; break;
        case PackList::Change::Unchanged: pack.status = Status::AlreadyOn; break;
      }
    }
    report.listUnreadable = !lists.problem.empty();
    report.problem = lists.problem.empty() ? lists.SaveAll() : lists.problem;
  } catch (const std::exception& error) {
    report.problem = error.what();
  }
  if (!report.problem.empty()) report.packs.clear();
  return report;
}

SwitchReport TurnOff(const std::string& gameFolder, const ListPlace& place, const std::vector<std::string>& uuids) {
  const InstalledPacks installed(gameFolder);
  SwitchReport report;
  try {
    packages::FolderLock lock(gameFolder);
    OpenLists lists;
    for (const std::string& uuid : uuids) {
      PackSwitch result;
      result.uuid = uuid;
      std::vector<std::string> files;
      if (const InstalledEntry* pack = installed.Find(uuid)) {
        result = Describe(*pack);
        if (std::string file = ListFile(gameFolder, place, pack->kind); !file.empty()) files.push_back(std::move(file));
      } else {
        files = AllListFiles(gameFolder, place);
      }
      // Not installed and on no list: nothing of that uuid is known here.
      result.status = result.name.empty() ? Status::NotInstalled : Status::WasOff;
      for (const std::string& file : files) {
        PackList* list = lists.Get(file);
        if (list && list->TurnOff(uuid)) {
          result.status = Status::TurnedOff;
          result.listFile = file;
        }
      }
      report.packs.push_back(std::move(result));
    }
    if (!lists.problem.empty()) {
      report.problem = lists.problem;
      report.listUnreadable = true;
    } else {
      // Who still needs what was turned off, among the packs left on.
      for (PackSwitch& result : report.packs) {
        if (result.status != Status::TurnedOff) continue;
        for (const std::string& file : AllListFiles(gameFolder, place)) {
          // A list this change does not write is only looked at: one that
          // cannot be read names nobody.
          std::optional<PackList> lookedAt;
          const PackList* list = lists.Find(file);
          if (!list) {
            auto read = PackList::Read(file);
            if (auto* readable = std::get_if<PackList>(&read)) list = &lookedAt.emplace(std::move(*readable));
          }
          if (!list) continue;
          for (const ListEntry& entry : list->entries()) {
            const InstalledEntry* other = installed.Find(entry.uuid);
            if (!other) continue;
            const bool needs = std::any_of(other->dependencies.begin(), other->dependencies.end(),
                                           [&](const auto& dependency) { return SameUuid(dependency.uuid, result.uuid); });
            if (needs) result.neededBy.push_back(other->name);
          }
        }
      }
      report.problem = lists.SaveAll();
    }
  } catch (const std::exception& error) {
    report.problem = error.what();
  }
  if (!report.problem.empty()) report.packs.clear();
  return report;
}

std::vector<NeededPack> MissingDependencies(const InstalledPacks& installed, const std::string& uuid,
                                            const KnownPacks& known) {
  std::vector<NeededPack> missing;
  std::set<std::string> seen{Lower(uuid)};
  std::vector<const InstalledEntry*> walk;
  if (const InstalledEntry* pack = installed.Find(uuid)) walk.push_back(pack);
  while (!walk.empty()) {
    const InstalledEntry* pack = walk.back();
    walk.pop_back();
    for (const packages::PackDependency& dependency : pack->dependencies) {
      if (!seen.insert(Lower(dependency.uuid)).second) continue;
      const InstalledEntry* needed = installed.Find(dependency.uuid);
      if (Satisfies(needed, dependency)) walk.push_back(needed);
      else missing.push_back(Needed(dependency, needed, known));
    }
  }
  return missing;
}

std::string ListsProblem(const std::string& gameFolder, const ListPlace& place, const std::vector<PackKind>& kinds) {
  std::set<std::string> checked;
  for (PackKind kind : kinds) {
    const std::string file = ListFile(gameFolder, place, kind);
    if (file.empty() || !checked.insert(file).second) continue;
    auto read = PackList::Read(file);
    if (auto* why = std::get_if<std::string>(&read)) return *why;
  }
  return "";
}

Listings PlacesListing(const std::string& gameFolder, const std::string& uuid) {
  Listings listings;
  auto look = [&](const ListPlace& place) {
    for (const std::string& file : AllListFiles(gameFolder, place)) {
      auto read = PackList::Read(file);
      if (auto* why = std::get_if<std::string>(&read)) {
        listings.unreadable.push_back(*why);
      } else if (std::get<PackList>(read).Lists(uuid)) {
        listings.places.push_back(place.Describe());
        return;
      }
    }
  };
  for (const World& world : ListWorlds(gameFolder)) look(ListPlace::InWorld(world));
  look(ListPlace::Global());
  return listings;
}

}  // namespace game
