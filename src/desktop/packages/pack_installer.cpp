#include "desktop/packages/pack_installer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>

#include "desktop/packages/folder_lock.h"
#include "desktop/packages/manifest.h"
#include "desktop/packages/package_scan.h"
#include "desktop/packages/printable_text.h"
#include "desktop/packages/unpack.h"
#include "desktop/packages/zip_archive.h"

namespace packages {

namespace {

// Hidden names, so that neither the game nor a listing takes them for packs.
constexpr std::string_view kStagingPrefix = ".addons-staging.";
constexpr std::string_view kAsidePrefix = ".addons-replaced.";
// What an earlier version of the installer moved an old copy aside to:
// the pack's own folder name after the prefix.
constexpr std::string_view kLegacyAsidePrefix = ".addons-old.";
constexpr size_t kNameRandomBytes = 8;
constexpr size_t kMaxFolderNameBytes = 80;
// Threads that remove what an interrupted install left.
constexpr unsigned kRecoveryThreads = 4;

std::string Place(PackKind kind, const std::string& folder) { return std::string(KindFolder(kind)) + "/" + folder; }

void Step(const StepHook& afterStep, std::string_view what) {
  if (afterStep) afterStep(what);
}

struct CopyPlace {
  PackKind kind;
  std::string folder;
};

// The planned install of one pack.
struct Plan {
  const ScannedPack* pack;
  PackKind kind;
  std::string target;  // under the kind's folder (for `keep`, under keptKind's)
  bool replaces = false;
  bool keep = false;  // a newer version is installed, in keptKind/target
  PackKind keptKind = PackKind::Resources;
  std::vector<long long> installedVersion;
  std::vector<CopyPlace> removals;  // second copies of the uuid
};

std::string FreeFolderName(const InstalledIndex& index, const std::set<std::pair<PackKind, std::string>>& planned,
                           PackKind kind, const Manifest& manifest) {
  const std::string base = FolderNameFor(manifest.name, manifest.uuid);
  auto free = [&](const std::string& name) { return !index.Taken(kind, name) && !planned.contains({kind, name}); };
  for (const std::string& candidate : {base, base + " " + manifest.uuid.substr(0, 8), base + " " + manifest.uuid}) {
    if (free(candidate)) return candidate;
  }
  for (int number = 2; number < 1000; ++number) {
    const std::string candidate = base + " " + manifest.uuid + " " + std::to_string(number);
    if (free(candidate)) return candidate;
  }
  throw FolderError(EEXIST, "no free folder name for " + manifest.name + " under " + KindFolder(kind));
}

std::vector<Plan> PlanAll(const Scan& scan, const InstalledIndex& index) {
  std::vector<Plan> plans;
  std::set<std::pair<PackKind, std::string>> planned;
  for (const ScannedPack& pack : scan.packs) {
    Plan plan{&pack, pack.manifest.kind, {}, false, false, PackKind::Resources, {}, {}};
    const std::vector<const InstalledPack*> copies = index.Find(pack.manifest.uuid);
    // The newest copy, one of the pack's own kind on a tie.
    const InstalledPack* newest = nullptr;
    for (const InstalledPack* copy : copies) {
      const int order = newest ? CompareVersions(copy->manifest.version, newest->manifest.version) : 1;
      if (order > 0 || (order == 0 && copy->kind == plan.kind && newest->kind != plan.kind)) newest = copy;
    }
    const InstalledPack* stays = nullptr;
    if (newest && CompareVersions(newest->manifest.version, pack.manifest.version) > 0) {
      stays = newest;
      plan.keep = true;
      plan.keptKind = newest->kind;
      plan.target = newest->folder;
      plan.installedVersion = newest->manifest.version;
    } else {
      for (const InstalledPack* copy : copies) {
        if (copy->kind == plan.kind) {
          stays = copy;
          break;
        }
      }
      if (stays) {
        plan.target = stays->folder;
        plan.replaces = true;
        plan.installedVersion = stays->manifest.version;
      } else {
        plan.target = FreeFolderName(index, planned, plan.kind, pack.manifest);
      }
    }
    for (const InstalledPack* copy : copies) {
      if (copy != stays) plan.removals.push_back({copy->kind, copy->folder});
    }
    planned.insert({plan.keep ? plan.keptKind : plan.kind, plan.target});
    plans.push_back(std::move(plan));
  }
  return plans;
}

Identity IdentityOf(const FolderHandle::Info& info) {
  if (info.type == FolderHandle::Type::None) return {};
  return {info.device, info.inode};
}

// The disk side of one package's install: staging, the journal, the swap
// and the clean-up, with the way back on any error before the commit.
class PackageSwap {
 public:
  PackageSwap(const FolderHandle& game, const InstallOptions& options, const std::vector<Plan>& plans)
      : game_(game), options_(options), plans_(plans) {}

  // Throws what stopped it; `leftChanged` then says whether the game folder
  // is other than before.
  void Run() {
    Stage();
    Swap();
  }

  bool leftChanged() const { return leftChanged_; }
  const std::vector<std::string>& notes() const { return notes_; }

 private:
  const FolderHandle& KindFolderOf(PackKind kind) {
    auto found = kinds_.find(kind);
    if (found != kinds_.end()) return found->second;
    std::optional<FolderHandle> folder = game_.OpenChild(KindFolder(kind), true);
    if (!folder) {
      folder = game_.MakeChild(KindFolder(kind));
      journal_.madeKinds.push_back(kind);
    }
    return kinds_.emplace(kind, std::move(*folder)).first->second;
  }

  // A name of `prefix` and random digits that nothing in the folder has.
  static std::string NewName(const FolderHandle& folder, std::string_view prefix) {
    for (int attempt = 0; attempt < 8; ++attempt) {
      std::string name = std::string(prefix) + RandomHex(kNameRandomBytes);
      if (folder.Stat(name).type == FolderHandle::Type::None) return name;
    }
    throw FolderError(EEXIST, "no new hidden name under " + folder.path());
  }

  void Stage() {
    std::vector<StagedPack> staged;
    std::vector<FolderHandle> stagedFolders;
    stagedFolders.reserve(plans_.size());
    try {
      for (const Plan& plan : plans_) {
        if (plan.keep) continue;
        const FolderHandle& kind = KindFolderOf(plan.kind);
        // Always a new folder: mkdir fails on any name that exists.
        std::string name;
        for (int attempt = 0;; ++attempt) {
          name = NewName(kind, kStagingPrefix);
          try {
            stagedFolders.push_back(kind.MakeChild(name));
            break;
          } catch (const FolderError& error) {
            if (error.code().value() != EEXIST || attempt == 8) throw;
          }
        }
        journal_.packs.push_back({plan.kind, plan.target, name, NewName(kind, kAsidePrefix),
                                  IdentityOf(stagedFolders.back().Self()),
                                  plan.replaces ? IdentityOf(kind.Stat(plan.target)) : Identity{}});
        staged.push_back({plan.pack, &stagedFolders.back()});
      }
      UnpackOptions unpack;
      unpack.maxThreads = options_.maxThreads;
      unpack.stop = options_.stop;
      unpack.afterStep = options_.afterStep;
      if (options_.progress) {
        unpack.progress = [&](std::uint64_t done, std::uint64_t total) {
          options_.progress({InstallProgress::Stage::Unpacking, done, total});
        };
      }
      UnpackPacks(staged, unpack);
      // One sync for each file system the staged trees are on, before
      // anything is swapped in.
      std::set<dev_t> synced;
      for (const auto& [kind, folder] : kinds_) {
        if (synced.insert(folder.Self().device).second) folder.SyncFileSystem();
      }
      Step(options_.afterStep, "staged copies synced");
      for (const Plan& plan : plans_) {
        for (const CopyPlace& copy : plan.removals) {
          const FolderHandle& kind = KindFolderOf(copy.kind);
          journal_.removals.push_back({copy.kind, copy.folder, NewName(kind, kAsidePrefix), IdentityOf(kind.Stat(copy.folder))});
        }
      }
    } catch (...) {
      UndoStaging();
      throw;
    }
  }

  void Swap() {
    if (journal_.packs.empty() && journal_.removals.empty()) return;
    if (options_.progress) options_.progress({InstallProgress::Stage::Swapping, 0, 0});
    try {
      WriteJournal(game_, journal_);
    } catch (...) {
      UndoStaging();
      throw;
    }
    bool committing = false;
    try {
      Step(options_.afterStep, "journal written");
      for (const JournalPack& pack : journal_.packs) {
        const FolderHandle& kind = kinds_.at(pack.kind);
        if (pack.oldCopy.empty()) {
          kind.Rename(pack.staged, pack.target);
          Step(options_.afterStep, "moved into place");
        } else if (options_.allowExchange && kind.Exchange(pack.staged, pack.target)) {
          Step(options_.afterStep, "exchanged");
        } else {
          kind.Rename(pack.target, pack.aside);
          Step(options_.afterStep, "moved aside");
          kind.Rename(pack.staged, pack.target);
          Step(options_.afterStep, "moved into place");
        }
      }
      for (const JournalRemoval& removal : journal_.removals) {
        KindFolderOf(removal.kind).Rename(removal.folder, removal.aside);
        Step(options_.afterStep, "second copy moved aside");
      }
      for (const auto& [kind, folder] : kinds_) folder.Sync();
      Step(options_.afterStep, "folders synced");
      committing = true;
      journal_.committed = true;
      WriteJournal(game_, journal_);
      Step(options_.afterStep, "committed");
    } catch (const std::exception& error) {
      journal_.committed = false;
      try {
        // The journal on disk may already say committed: the way back is
        // taken only once it durably says otherwise.
        if (committing) WriteJournal(game_, journal_);
        RollBack(game_, journal_, options_.afterStep);
      } catch (const std::exception& undo) {
        leftChanged_ = true;
        throw FolderError(EIO, std::string(error.what()) + "; undoing it failed too: " + undo.what());
      }
      throw;
    }
    try {
      RollForward(game_, journal_, options_.afterStep, options_.maxThreads);
    } catch (const std::exception& error) {
      notes_.push_back(std::string("the replaced copies could not all be removed yet (") + error.what() +
                       "); the next install removes them");
    }
  }

  // Nothing has been swapped in yet: takes back all that was made.
  void UndoStaging() {
    for (const JournalPack& pack : journal_.packs) {
      try {
        kinds_.at(pack.kind).Remove(pack.staged);
      } catch (const std::exception&) {
        // A hidden leftover, removed by the next run.
      }
    }
    for (PackKind kind : journal_.madeKinds) {
      try {
        game_.RemoveIfEmpty(KindFolder(kind));
      } catch (const std::exception&) {
      }
    }
  }

  const FolderHandle& game_;
  const InstallOptions& options_;
  const std::vector<Plan>& plans_;
  std::map<PackKind, FolderHandle> kinds_;
  Journal journal_;
  bool leftChanged_ = false;
  std::vector<std::string> notes_;
};

// Hidden leftovers of installs that never reached their journal: staged
// copies and copies moved aside. An old copy an earlier version moved
// aside goes back to its place when that is empty.
void RemoveLeftovers(const FolderHandle& game, std::vector<std::string>& notes) {
  for (PackKind kind : kPackKinds) {
    std::optional<FolderHandle> folder;
    std::vector<std::string> names;
    try {
      folder = game.OpenChild(KindFolder(kind), true);
      if (!folder) continue;
      names = folder->List();
    } catch (const FolderError&) {
      continue;  // the listing says it is unreadable
    }
    bool changed = false;
    for (const std::string& name : names) {
      const bool legacy = name.starts_with(kLegacyAsidePrefix);
      if (!legacy && !name.starts_with(kStagingPrefix) && !name.starts_with(kAsidePrefix)) continue;
      try {
        const std::string place = name.substr(kLegacyAsidePrefix.size());
        if (legacy && NameProblem(place).empty() && folder->Stat(place).type == FolderHandle::Type::None) {
          folder->Rename(name, place);
          notes.push_back("an old copy left aside by an interrupted install was put back in " + Place(kind, place));
        } else {
          folder->Remove(name);
        }
        changed = true;
      } catch (const FolderError& error) {
        notes.push_back(std::string("a leftover of an interrupted install could not be removed: ") + error.what());
      }
    }
    if (changed) folder->Sync();
  }
}

// Under the lock: the journal of an interrupted install finished its way,
// then the leftovers. Throws FolderError when the journal cannot be
// finished.
std::vector<std::string> FinishLocked(const FolderHandle& game) {
  std::vector<std::string> notes;
  if (std::optional<Journal> journal = ReadJournal(game)) {
    try {
      if (journal->committed) RollForward(game, *journal, {}, kRecoveryThreads);
      else RollBack(game, *journal);
    } catch (const FolderError& error) {
      throw FolderError(error.code().value(),
                        std::string("an interrupted install cannot be finished: ") + error.what());
    }
    notes.push_back(journal->committed ? "an interrupted install was finished: its packs are the new ones"
                                       : "an interrupted install was undone: its packs are the old ones");
  }
  RemoveLeftovers(game, notes);
  return notes;
}

InstallReport Refused(Problem problem, const std::string& detail) {
  InstallReport report;
  report.result = InstallReport::Result::Refused;
  report.problem = problem;
  report.detail = Printable(detail);
  return report;
}

InstallReport Failed(const std::string& detail, bool leftChanged = false) {
  InstallReport report;
  report.result = InstallReport::Result::Failed;
  report.detail = Printable(detail);
  report.leftChanged = leftChanged;
  return report;
}

InstallReport CancelledReport() {
  InstallReport report;
  report.result = InstallReport::Result::Cancelled;
  report.detail = "cancelled";
  return report;
}

}  // namespace

struct Installer::Open {
  FolderHandle game;
  std::unique_ptr<FolderLock> lock;
  InstalledIndex index;
};

Installer::Installer(std::string gameFolder, InstallOptions options)
    : gameFolder_(std::move(gameFolder)), options_(std::move(options)) {}

Installer::~Installer() = default;

void Installer::EnsureOpen() {
  if (open_) return;
  auto open = std::make_unique<Open>();
  open->game = FolderHandle::Open(gameFolder_);
  auto onWaiting = [this] {
    if (options_.progress) options_.progress({InstallProgress::Stage::WaitingForLock, 0, 0});
  };
  open->lock = std::make_unique<FolderLock>(open->game, onWaiting, options_.stop);
  openingNotes_ = FinishLocked(open->game);
  open->index = InstalledIndex::Read(open->game, options_.maxThreads);
  open_ = std::move(open);
}

const InstalledIndex& Installer::Index() {
  EnsureOpen();
  return open_->index;
}

InstallReport Installer::Install(const std::string& packagePath) {
  std::optional<ZipArchive> archive;
  try {
    archive.emplace(ZipArchive::OpenFile(packagePath));
  } catch (const ArchiveError& error) {
    return Refused(Problem::NotAnArchive, std::string("not a readable zip archive: ") + error.what());
  }
  std::optional<Scan> scan;
  try {
    scan = ScanPackage(*archive, options_.limits);
  } catch (const std::exception& error) {
    return Failed(std::string("the package cannot be looked through: ") + error.what());
  }
  if (!scan->ok()) return Refused(scan->problem, scan->detail);

  const bool firstUse = !open_;
  try {
    EnsureOpen();
  } catch (const Cancelled&) {
    return CancelledReport();
  } catch (const std::exception& error) {
    return Failed(error.what());
  }
  InstallReport report;
  if (firstUse) report.notes = openingNotes_;
  InstalledIndex& index = open_->index;
  for (const UnusableFolder& unusable : index.unusable()) {
    if (unusable.folder.empty()) {
      InstallReport failed = Failed("the game's " + unusable.place() + " " + unusable.problem);
      failed.notes = report.notes;
      return failed;
    }
  }

  std::vector<Plan> plans;
  PackageSwap swap(open_->game, options_, plans);
  try {
    plans = PlanAll(*scan, index);
    swap.Run();
  } catch (const Cancelled&) {
    InstallReport cancelled = CancelledReport();
    cancelled.notes = report.notes;
    return cancelled;
  } catch (const std::exception& error) {
    InstallReport failed = Failed(error.what(), swap.leftChanged());
    failed.notes = report.notes;
    // The index no longer says what is on disk; the next use reads again.
    if (swap.leftChanged()) open_.reset();
    return failed;
  }
  report.notes.insert(report.notes.end(), swap.notes().begin(), swap.notes().end());

  for (const Plan& plan : plans) {
    const Manifest& manifest = plan.pack->manifest;
    PackOutcome outcome;
    outcome.name = manifest.name;
    outcome.uuid = manifest.uuid;
    outcome.kind = plan.keep ? plan.keptKind : plan.kind;
    outcome.place = Printable(Place(outcome.kind, plan.target));
    outcome.offeredVersion = VersionText(manifest.version);
    outcome.version = plan.keep ? VersionText(plan.installedVersion) : outcome.offeredVersion;
    outcome.status = plan.keep       ? PackOutcome::Status::KeptNewer
                     : plan.replaces ? PackOutcome::Status::Replaced
                                     : PackOutcome::Status::Installed;
    for (const CopyPlace& copy : plan.removals) {
      outcome.removedCopies.push_back(Printable(Place(copy.kind, copy.folder)));
      index.Remove(copy.kind, copy.folder);
    }
    if (!plan.keep) index.Put({plan.kind, plan.target, manifest});
    report.packs.push_back(std::move(outcome));
  }
  return report;
}

InstallReport InstallPackage(const std::string& packagePath, const std::string& gameFolder,
                             const InstallOptions& options) {
  try {
    Installer installer(gameFolder, options);
    return installer.Install(packagePath);
  } catch (const std::exception& error) {
    return Failed(error.what());
  }
}

std::vector<std::string> FinishInterruptedInstall(const std::string& gameFolder) {
  const FolderHandle game = FolderHandle::Open(gameFolder);
  const std::unique_ptr<FolderLock> lock = FolderLock::Try(game);
  if (!lock) return {};
  return FinishLocked(game);
}

std::vector<InstalledEntry> ListInstalled(const std::string& gameFolder) {
  Installer installer(gameFolder);
  const InstalledIndex& index = installer.Index();
  std::vector<InstalledEntry> entries;
  for (const InstalledPack* pack : index.packs()) {
    InstalledEntry entry;
    entry.kind = pack->kind;
    entry.place = Place(pack->kind, pack->folder);
    entry.name = pack->manifest.name;
    entry.uuid = pack->manifest.uuid;
    entry.version = VersionText(pack->manifest.version);
    entry.versionNumbers = pack->manifest.version;
    entry.dependencies = pack->manifest.dependencies;
    entry.scope = pack->manifest.scope;
    entries.push_back(std::move(entry));
  }
  for (const UnusableFolder& folder : index.unusable()) {
    InstalledEntry entry;
    entry.kind = folder.kind;
    entry.place = folder.folder.empty() ? KindFolder(folder.kind) : Place(folder.kind, folder.folder);
    entry.problem = folder.problem;
    entries.push_back(std::move(entry));
  }
  std::stable_sort(entries.begin(), entries.end(), [](const InstalledEntry& a, const InstalledEntry& b) {
    return std::tie(a.kind, a.place) < std::tie(b.kind, b.place);
  });
  return entries;
}

void RemovePack(const std::string& gameFolder, const std::string& place) {
  const FolderHandle game = FolderHandle::Open(gameFolder);
  const FolderLock lock(game, nullptr);
  FinishLocked(game);
  for (PackKind kind : kPackKinds) {
    const std::string prefix = std::string(KindFolder(kind)) + "/";
    if (!place.starts_with(prefix)) continue;
    const std::string name = place.substr(prefix.size());
    std::optional<FolderHandle> folder = game.OpenChild(KindFolder(kind), true);
    const FolderHandle::Type type =
        folder && NameProblem(name).empty() && !name.starts_with('.') ? folder->Stat(name).type : FolderHandle::Type::None;
    if (type != FolderHandle::Type::Folder && type != FolderHandle::Type::Link) break;
    // Moved out of sight first: the game or a listing never sees half a pack.
    const std::string leaving = std::string(kAsidePrefix) + RandomHex(kNameRandomBytes);
    folder->Rename(name, leaving);
    folder->Sync();
    folder->Remove(leaving);
    folder->Sync();
    return;
  }
  throw std::runtime_error("no pack is installed at " + place);
}

std::string FolderNameFor(const std::string& packName, const std::string& uuid) {
  std::string name;
  const std::string printable = Printable(packName);
  const auto continuation = [&](size_t at) {
    return at < printable.size() && (static_cast<unsigned char>(printable[at]) & 0xC0) == 0x80;
  };
  for (size_t i = 0; i < printable.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(printable[i]);
    // "§" and the letter after it are the game's formatting codes.
    if (printable.compare(i, 2, "\xC2\xA7") == 0) {
      i += 2;
      while (continuation(i + 1)) ++i;
      continue;
    }
    // What could not be shown is no part of a name either.
    if (printable.compare(i, 3, "\xEF\xBF\xBD") == 0) {
      name += '_';
      i += 2;
      continue;
    }
    if (c >= 0x80 || std::isalnum(c) || std::strchr(" -_.()[]+,'", c)) name += static_cast<char>(c);
    else name += '_';
  }
  // No hidden folders, no blanks or dots at the ends.
  const auto first = name.find_first_not_of(" .");
  name = first == std::string::npos ? "" : name.substr(first);
  if (name.size() > kMaxFolderNameBytes) {
    size_t cut = kMaxFolderNameBytes;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  if (name.empty()) name = uuid.empty() ? "pack" : FolderNameFor(uuid, "");
  return name;
}

}  // namespace packages
