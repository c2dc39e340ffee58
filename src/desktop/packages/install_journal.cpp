#include "desktop/packages/install_journal.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <map>
#include <mutex>

#include "desktop/packages/manifest.h"
#include "desktop/packages/parallel_jobs.h"

namespace packages {

namespace {

using Json = nlohmann::json;

constexpr int kFormat = 1;
constexpr std::uint64_t kMaxJournalBytes = 16 << 20;

Json IdentityJson(const Identity& identity) {
  return Json::array({static_cast<std::uint64_t>(identity.device), static_cast<std::uint64_t>(identity.inode)});
}

[[noreturn]] void Unreadable(const FolderHandle& game, const std::string& why) {
  throw FolderError(EINVAL, "the journal of an interrupted install, " + game.PathOf(kJournalFile) +
                                ", cannot be read (" + why + "); remove it to install again");
}

PackKind KindOf(const FolderHandle& game, const Json& value) {
  for (PackKind kind : {PackKind::Behavior, PackKind::Resources, PackKind::Skins}) {
    if (value == KindFolder(kind)) return kind;
  }
  Unreadable(game, "a pack kind it names is unknown");
}

Identity IdentityOf(const Json& value) {
  return {static_cast<dev_t>(value.at(0).get<std::uint64_t>()), static_cast<ino_t>(value.at(1).get<std::uint64_t>())};
}

Identity IdentityOf(const FolderHandle::Info& info) {
  if (info.type == FolderHandle::Type::None) return {};
  return {info.device, info.inode};
}

// The kind folders a journal names, opened once each.
class KindFolders {
 public:
  explicit KindFolders(const FolderHandle& game) : game_(game) {}
  const FolderHandle* operator()(PackKind kind) {
    auto found = open_.find(kind);
    if (found == open_.end()) found = open_.emplace(kind, game_.OpenChild(KindFolder(kind), true)).first;
    return found->second ? &*found->second : nullptr;
  }
  void SyncAll() const {
    for (const auto& [kind, folder] : open_) {
      if (folder) folder->Sync();
    }
  }

 private:
  const FolderHandle& game_;
  std::map<PackKind, std::optional<FolderHandle>> open_;
};

void Step(const StepHook& afterStep, std::string_view what) {
  if (afterStep) afterStep(what);
}

}  // namespace

void WriteJournal(const FolderHandle& game, const Journal& journal) {
  Json packs = Json::array();
  for (const JournalPack& pack : journal.packs) {
    packs.push_back({{"kind", KindFolder(pack.kind)},
                     {"target", pack.target},
                     {"staged", pack.staged},
                     {"aside", pack.aside},
                     {"new", IdentityJson(pack.newCopy)},
                     {"old", IdentityJson(pack.oldCopy)}});
  }
  Json removals = Json::array();
  for (const JournalRemoval& removal : journal.removals) {
    removals.push_back({{"kind", KindFolder(removal.kind)},
                        {"folder", removal.folder},
                        {"aside", removal.aside},
                        {"copy", IdentityJson(removal.copy)}});
  }
  Json made = Json::array();
  for (PackKind kind : journal.madeKinds) made.push_back(KindFolder(kind));
  const Json document = {{"format", kFormat},
                         {"committed", journal.committed},
                         {"packs", std::move(packs)},
                         {"removals", std::move(removals)},
                         {"made", std::move(made)}};
  game.ReplaceFile(kJournalFile, document.dump(1));
}

std::optional<Journal> ReadJournal(const FolderHandle& game) {
  const auto bytes = game.ReadFile(kJournalFile, kMaxJournalBytes);
  if (!bytes) return std::nullopt;
  const Json document = Json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (document.is_discarded() || !document.is_object()) Unreadable(game, "it is not JSON");
  try {
    if (document.at("format") != kFormat) Unreadable(game, "it is of another format");
    Journal journal;
    journal.committed = document.at("committed").get<bool>();
    for (const Json& item : document.at("packs")) {
      journal.packs.push_back({KindOf(game, item.at("kind")), item.at("target").get<std::string>(),
                               item.at("staged").get<std::string>(), item.at("aside").get<std::string>(),
                               IdentityOf(item.at("new")), IdentityOf(item.at("old"))});
    }
    for (const Json& item : document.at("removals")) {
      journal.removals.push_back({KindOf(game, item.at("kind")), item.at("folder").get<std::string>(),
                                  item.at("aside").get<std::string>(), IdentityOf(item.at("copy"))});
    }
    for (const Json& item : document.at("made")) journal.madeKinds.push_back(KindOf(game, item));
    return journal;
  } catch (const Json::exception& error) {
    Unreadable(game, error.what());
  }
}

void RemoveJournal(const FolderHandle& game) {
  game.Remove(kJournalFile);
  game.Sync();
}

void RollBack(const FolderHandle& game, const Journal& journal, const StepHook& afterStep) {
  KindFolders folders(game);
  for (auto removal = journal.removals.rbegin(); removal != journal.removals.rend(); ++removal) {
    const FolderHandle* folder = folders(removal->kind);
    if (!folder) continue;
    if (IdentityOf(folder->Stat(removal->aside)) == removal->copy &&
        folder->Stat(removal->folder).type == FolderHandle::Type::None) {
      folder->Rename(removal->aside, removal->folder);
      Step(afterStep, "second copy put back");
    }
  }
  for (auto pack = journal.packs.rbegin(); pack != journal.packs.rend(); ++pack) {
    const FolderHandle* folder = folders(pack->kind);
    if (!folder) continue;
    if (IdentityOf(folder->Stat(pack->target)) == pack->newCopy) {
      if (!pack->oldCopy.empty() && IdentityOf(folder->Stat(pack->staged)) == pack->oldCopy) {
        if (!folder->Exchange(pack->target, pack->staged)) {
          throw FolderError(ENOTSUP, "cannot exchange " + folder->PathOf(pack->target) + " back");
        }
      } else {
        folder->Rename(pack->target, pack->staged);
      }
      Step(afterStep, "swap undone");
    }
    if (!pack->oldCopy.empty() && folder->Stat(pack->target).type == FolderHandle::Type::None &&
        IdentityOf(folder->Stat(pack->aside)) == pack->oldCopy) {
      folder->Rename(pack->aside, pack->target);
      Step(afterStep, "old copy put back");
    }
    if (IdentityOf(folder->Stat(pack->staged)) == pack->newCopy) {
      folder->Remove(pack->staged);
      Step(afterStep, "staged copy removed");
    }
  }
  folders.SyncAll();
  for (PackKind kind : journal.madeKinds) game.RemoveIfEmpty(KindFolder(kind));
  RemoveJournal(game);
  Step(afterStep, "journal removed");
}

void RollForward(const FolderHandle& game, const Journal& journal, const StepHook& afterStep, unsigned threads) {
  KindFolders folders(game);
  struct Leaving {
    const FolderHandle* folder;
    std::string name;
    const char* step;
  };
  std::vector<Leaving> leaving;
  for (const JournalPack& pack : journal.packs) {
    const FolderHandle* folder = folders(pack.kind);
    if (!folder || pack.oldCopy.empty()) continue;
    for (const std::string& name : {pack.staged, pack.aside}) {
      if (IdentityOf(folder->Stat(name)) == pack.oldCopy) leaving.push_back({folder, name, "old copy removed"});
    }
  }
  for (const JournalRemoval& removal : journal.removals) {
    const FolderHandle* folder = folders(removal.kind);
    if (folder && IdentityOf(folder->Stat(removal.aside)) == removal.copy) {
      leaving.push_back({folder, removal.aside, "second copy removed"});
    }
  }
  // Removing mostly waits on the disk, so the copies go side by side.
  std::mutex steps;
  RunJobs(leaving.size(), threads, [&](size_t index, unsigned) {
    leaving[index].folder->Remove(leaving[index].name);
    std::lock_guard lock(steps);
    Step(afterStep, leaving[index].step);
  });
  folders.SyncAll();
  RemoveJournal(game);
  Step(afterStep, "journal removed");
}

}  // namespace packages
