#include "desktop/packages/pack_installer.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>

#include "desktop/packages/folder_lock.h"
#include "desktop/packages/manifest.h"
#include "desktop/packages/package_scan.h"
#include "desktop/packages/zip_archive.h"

namespace packages {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kStagingPrefix = ".addons-staging.";
constexpr std::string_view kAsidePrefix = ".addons-old.";
constexpr PackKind kKinds[] = {PackKind::Behavior, PackKind::Resources, PackKind::Skins};

std::system_error SystemError(const std::string& what, const fs::path& path) {
  return std::system_error(errno, std::generic_category(), what + " " + path.string());
}

// Makes a folder's changed entries survive a power cut.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void WriteEntry(const ZipArchive& archive, const ZipEntry& entry, const fs::path& target) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) throw SystemError("cannot create", target);
  try {
    archive.ReadInPieces(entry, entry.size, [&](std::span<const std::uint8_t> piece) {
      size_t done = 0;
      while (done < piece.size()) {
        const ssize_t wrote = ::write(fd, piece.data() + done, piece.size() - done);
        if (wrote < 0) {
          if (errno == EINTR) continue;
          throw SystemError("cannot write", target);
        }
        done += static_cast<size_t>(wrote);
      }
    });
    if (::fsync(fd) != 0) throw SystemError("cannot write", target);
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (::close(fd) != 0) throw SystemError("cannot write", target);
}

struct InstalledCopy {
  std::string folder;  // the folder's name under its kind's folder
  std::vector<long long> version;
};

std::optional<Manifest> ReadInstalledManifest(const fs::path& folder, std::string* problem) {
  const fs::path file = folder / "manifest.json";
  std::error_code error;
  const auto size = fs::file_size(file, error);
  if (error) {
    if (problem) *problem = "no manifest.json";
    return std::nullopt;
  }
  if (size > PackageLimits{}.maxManifestBytes) {
    if (problem) *problem = "manifest.json is too large";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto parsed = ParseManifest(bytes);
  if (auto* why = std::get_if<std::string>(&parsed)) {
    if (problem) *problem = "manifest.json " + *why;
    return std::nullopt;
  }
  Manifest manifest = std::get<Manifest>(std::move(parsed));
  const fs::path texts = folder / kEnglishTextsFile;
  if (fs::file_size(texts, error) <= PackageLimits{}.maxManifestBytes && !error) {
    std::ifstream textsIn(texts, std::ios::binary);
    const std::string english((std::istreambuf_iterator<char>(textsIn)), std::istreambuf_iterator<char>());
    manifest.name = DisplayName(manifest.name, english);
  }
  return manifest;
}

bool Hidden(const fs::path& name) { return name.filename().string().starts_with('.'); }

// The pack folders of a kind's folder, in name order; hidden ones (an
// install's leftovers) are not packs. A missing folder has none.
std::vector<fs::path> PackFolders(const fs::path& kindFolder) {
  std::error_code error;
  std::vector<fs::path> folders;
  for (const auto& item : fs::directory_iterator(kindFolder, error)) {
    if (!Hidden(item.path()) && item.is_directory(error)) folders.push_back(item.path());
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

// The installed copies of a kind, by uuid.
std::map<std::string, InstalledCopy> InstalledByUuid(const fs::path& kindFolder) {
  std::map<std::string, InstalledCopy> copies;
  const std::vector<fs::path> folders = PackFolders(kindFolder);
  for (const fs::path& folder : folders) {
    if (auto manifest = ReadInstalledManifest(folder, nullptr)) {
      copies.emplace(manifest->uuid, InstalledCopy{folder.filename().string(), manifest->version});
    }
  }
  return copies;
}

bool Taken(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

// The planned install of one pack.
struct Plan {
  const ScannedPack* pack;
  fs::path kindFolder;
  std::string folder;  // under kindFolder
  bool replaces = false;
  bool keep = false;   // a newer version is installed
  std::vector<long long> installedVersion;
  fs::path staging() const { return kindFolder / (std::string(kStagingPrefix) + folder); }
  fs::path target() const { return kindFolder / folder; }
};

Plan PlanFor(const ScannedPack& pack, const fs::path& game, std::map<fs::path, std::map<std::string, InstalledCopy>>& known,
             const std::vector<Plan>& earlier) {
  Plan plan{&pack, game / KindFolder(pack.manifest.kind), {}, false, false, {}};
  auto& installed = known.try_emplace(plan.kindFolder, InstalledByUuid(plan.kindFolder)).first->second;
  if (auto same = installed.find(pack.manifest.uuid); same != installed.end()) {
    plan.folder = same->second.folder;
    plan.replaces = true;
    plan.installedVersion = same->second.version;
    plan.keep = CompareVersions(same->second.version, pack.manifest.version) > 0;
    return plan;
  }
  const std::string base = FolderNameFor(pack.manifest.name, pack.manifest.uuid);
  auto free = [&](const std::string& name) {
    if (Taken(plan.kindFolder / name)) return false;
    return std::none_of(earlier.begin(), earlier.end(),
                        [&](const Plan& other) { return other.kindFolder == plan.kindFolder && other.folder == name; });
  };
  for (const std::string& candidate : {base, base + " " + pack.manifest.uuid.substr(0, 8), pack.manifest.uuid}) {
    if (free(candidate)) {
      plan.folder = candidate;
      return plan;
    }
  }
  throw std::runtime_error("no free folder name for " + pack.manifest.name + " under " + plan.kindFolder.string());
}

void Stage(const ZipArchive& archive, const Plan& plan, const InstallOptions& options) {
  const fs::path staging = plan.staging();
  fs::create_directory(staging);
  for (const ScannedPack::Item& item : plan.pack->items) {
    fs::path target = staging;
    for (const std::string& part : item.path) target /= part;
    if (item.entry->type == EntryType::Folder) {
      fs::create_directories(target);
      continue;
    }
    fs::create_directories(target.parent_path());
    WriteEntry(archive, *item.entry, target);
    if (options.afterStep) options.afterStep();
  }
  SyncFolder(staging);
}

// Puts the staged copy in place. Where the folder supports it, old and new
// trade places in one step; elsewhere the old copy is moved aside first
// (CleanLeftovers puts it back if the process ends in between).
void SwapIn(const Plan& plan, const InstallOptions& options) {
  const fs::path staging = plan.staging();
  const fs::path target = plan.target();
  if (!Taken(target)) {
    if (::rename(staging.c_str(), target.c_str()) != 0) throw SystemError("cannot move into place", target);
    SyncFolder(plan.kindFolder);
    if (options.afterStep) options.afterStep();
    return;
  }
  if (options.allowExchange && ::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
    SyncFolder(plan.kindFolder);
    if (options.afterStep) options.afterStep();
    fs::remove_all(staging);  // now the old copy
  } else {
    if (options.allowExchange && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
      throw SystemError("cannot replace", target);
    }
    const fs::path aside = plan.kindFolder / (std::string(kAsidePrefix) + plan.folder);
    if (::rename(target.c_str(), aside.c_str()) != 0) throw SystemError("cannot move aside", target);
    if (options.afterStep) options.afterStep();
    if (::rename(staging.c_str(), target.c_str()) != 0) throw SystemError("cannot move into place", target);
    SyncFolder(plan.kindFolder);
    if (options.afterStep) options.afterStep();
    fs::remove_all(aside);
  }
  if (options.afterStep) options.afterStep();
}

int CleanLeftoversLocked(const fs::path& game) {
  int cleaned = 0;
  for (PackKind kind : kKinds) {
    const fs::path kindFolder = game / KindFolder(kind);
    std::error_code error;
    std::vector<fs::path> leftovers;
    for (const auto& item : fs::directory_iterator(kindFolder, error)) {
      const std::string name = item.path().filename().string();
      if (name.starts_with(kStagingPrefix) || name.starts_with(kAsidePrefix)) leftovers.push_back(item.path());
    }
    for (const fs::path& leftover : leftovers) {
      const std::string name = leftover.filename().string();
      if (name.starts_with(kAsidePrefix)) {
        const fs::path place = kindFolder / name.substr(kAsidePrefix.size());
        if (!Taken(place) && ::rename(leftover.c_str(), place.c_str()) == 0) {
          ++cleaned;
          continue;
        }
      }
      fs::remove_all(leftover, error);
      ++cleaned;
    }
    if (!leftovers.empty()) SyncFolder(kindFolder);
  }
  return cleaned;
}

}  // namespace

std::string FolderNameFor(const std::string& packName, const std::string& uuid) {
  std::string name;
  for (size_t i = 0; i < packName.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(packName[i]);
    // "§" and the letter after it are the game's formatting codes.
    if (c == 0xC2 && i + 1 < packName.size() && static_cast<unsigned char>(packName[i + 1]) == 0xA7) {
      i += 2;
      continue;
    }
    if (c >= 0x80 || std::isalnum(c) || std::strchr(" -_.()[]+,'", c)) name += static_cast<char>(c);
    else name += '_';
  }
  // No hidden folders, no blanks or dots at the ends.
  const auto first = name.find_first_not_of(" .");
  name = first == std::string::npos ? "" : name.substr(first);
  while (!name.empty() && (name.back() == ' ' || name.back() == '.')) name.pop_back();
  if (name.size() > 80) {
    size_t cut = 80;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  if (name.empty()) name = FolderNameFor(uuid, "pack");
  return name;
}

InstallReport InstallPackage(const std::string& packagePath, const std::string& gameFolder,
                             const InstallOptions& options) {
  InstallReport report;
  std::optional<ZipArchive> archive;
  try {
    archive.emplace(ZipArchive::OpenFile(packagePath));
  } catch (const ArchiveError& error) {
    report.result = InstallReport::Result::Refused;
    report.problem = Problem::NotAnArchive;
    report.detail = std::string("not a readable zip archive: ") + error.what();
    return report;
  }
  const Scan scan = ScanPackage(*archive, options.limits);
  if (!scan.ok()) {
    report.result = InstallReport::Result::Refused;
    report.problem = scan.problem;
    report.detail = scan.detail;
    return report;
  }

  std::vector<Plan> plans;
  std::vector<fs::path> madeFolders;
  try {
    FolderLock lock(gameFolder);
    CleanLeftoversLocked(gameFolder);
    std::map<fs::path, std::map<std::string, InstalledCopy>> known;
    for (const ScannedPack& pack : scan.packs) plans.push_back(PlanFor(pack, gameFolder, known, plans));

    try {
      for (const Plan& plan : plans) {
        if (plan.keep) continue;
        if (!Taken(plan.kindFolder)) {
          fs::create_directory(plan.kindFolder);
          madeFolders.push_back(plan.kindFolder);
        }
        Stage(*archive, plan, options);
      }
    } catch (...) {
      // Nothing has been swapped in yet: take back all that was made.
      std::error_code ignored;
      for (const Plan& plan : plans) fs::remove_all(plan.staging(), ignored);
      for (const fs::path& folder : madeFolders) fs::remove(folder, ignored);
      throw;
    }
    for (const Plan& plan : plans) {
      if (!plan.keep) SwapIn(plan, options);
    }
  } catch (const std::exception& error) {
    report.result = InstallReport::Result::Failed;
    report.detail = error.what();
    report.packs.clear();
    return report;
  }

  for (const Plan& plan : plans) {
    PackOutcome outcome;
    outcome.name = plan.pack->manifest.name;
    outcome.uuid = plan.pack->manifest.uuid;
    outcome.kind = plan.pack->manifest.kind;
    outcome.place = std::string(KindFolder(outcome.kind)) + "/" + plan.folder;
    outcome.offeredVersion = VersionText(plan.pack->manifest.version);
    outcome.version = plan.keep ? VersionText(plan.installedVersion) : outcome.offeredVersion;
    outcome.status = plan.keep       ? PackOutcome::Status::KeptNewer
                     : plan.replaces ? PackOutcome::Status::Replaced
                                     : PackOutcome::Status::Installed;
    report.packs.push_back(std::move(outcome));
  }
  return report;
}

std::vector<InstalledEntry> ListInstalled(const std::string& gameFolder) {
  {
    FolderLock lock(gameFolder);
    CleanLeftoversLocked(gameFolder);
  }
  std::vector<InstalledEntry> entries;
  for (PackKind kind : kKinds) {
    const fs::path kindFolder = fs::path(gameFolder) / KindFolder(kind);
    const std::vector<fs::path> folders = PackFolders(kindFolder);
    for (const fs::path& folder : folders) {
      InstalledEntry entry;
      entry.kind = kind;
      entry.place = std::string(KindFolder(kind)) + "/" + folder.filename().string();
      if (auto manifest = ReadInstalledManifest(folder, &entry.problem)) {
        entry.name = manifest->name;
        entry.uuid = manifest->uuid;
        entry.version = VersionText(manifest->version);
        entry.versionNumbers = manifest->version;
        entry.dependencies = manifest->dependencies;
        entry.scope = manifest->scope;
      }
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

void RemovePack(const std::string& gameFolder, const std::string& place) {
  FolderLock lock(gameFolder);
  CleanLeftoversLocked(gameFolder);
  for (PackKind kind : kKinds) {
    const fs::path kindFolder = fs::path(gameFolder) / KindFolder(kind);
    for (const fs::path& folder : PackFolders(kindFolder)) {
      if (std::string(KindFolder(kind)) + "/" + folder.filename().string() != place) continue;
      // Moved out of sight first: the game or a listing never sees half a pack.
      const fs::path leaving = kindFolder / (std::string(kStagingPrefix) + folder.filename().string());
      if (::rename(folder.c_str(), leaving.c_str()) != 0) throw SystemError("cannot remove", folder);
      SyncFolder(kindFolder);
      fs::remove_all(leaving);
      return;
    }
  }
  throw std::runtime_error("no pack is installed at " + place);
}

int CleanLeftovers(const std::string& gameFolder) {
  FolderLock lock(gameFolder);
  return CleanLeftoversLocked(gameFolder);
}

}  // namespace packages
