#include "desktop/game/installed_packs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <variant>

#include "desktop/game/pack_list.h"
#include "desktop/packages/manifest.h"
#include "desktop/packages/package_scan.h"
#include "desktop/packages/zip_archive.h"

namespace game {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<packages::InstalledEntry> Readable(std::vector<packages::InstalledEntry> entries) {
  std::erase_if(entries, [](const packages::InstalledEntry& entry) { return !entry.problem.empty(); });
  return entries;
}

void AddPacksOf(const std::string& file, KnownPacks& known) {
  const auto manifests = PackageManifests(file);
  if (const auto* read = std::get_if<std::vector<packages::Manifest>>(&manifests)) {
    for (const packages::Manifest& pack : *read) known.try_emplace(Lower(pack.uuid), KnownPack{pack.name, file});
  }
}

}  // namespace

InstalledPacks::InstalledPacks(const std::string& gameFolder)
    : entries_(Readable(packages::ListInstalled(gameFolder))) {}

InstalledPacks::InstalledPacks(std::vector<packages::InstalledEntry> entries) : entries_(Readable(std::move(entries))) {}

const packages::InstalledEntry* InstalledPacks::Find(const std::string& uuid) const {
  for (const auto& entry : entries_) {
    if (SameUuid(entry.uuid, uuid)) return &entry;
  }
  return nullptr;
}

std::vector<const packages::InstalledEntry*> InstalledPacks::Named(const std::string& what) const {
  if (const auto* byUuid = Find(what)) return {byUuid};
  auto matching = [&](auto same) {
    std::vector<const packages::InstalledEntry*> found;
    for (const auto& entry : entries_) {
      if (same(entry)) found.push_back(&entry);
    }
    return found;
  };
  auto found = matching([&](const packages::InstalledEntry& entry) { return entry.name == what; });
  if (found.empty()) found = matching([&](const auto& entry) { return Lower(entry.name) == Lower(what); });
  if (found.empty()) found = matching([&](const auto& entry) { return entry.place == what; });
  return found;
}

KnownPacks PacksOfPackages(const std::vector<std::string>& packageFiles) {
  KnownPacks known;
  for (const std::string& file : packageFiles) AddPacksOf(file, known);
  return known;
}

KnownPacks PacksOfPackagesIn(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(folder, error)) {
    const std::string extension = item.path().extension().string();
    if ((extension == ".mcpack" || extension == ".mcaddon") && item.is_regular_file(error)) {
      files.push_back(item.path().string());
    }
  }
  std::sort(files.begin(), files.end());
  return PacksOfPackages(files);
}

std::variant<std::vector<packages::Manifest>, std::string> PackageManifests(const std::string& file) {
  try {
    const packages::ZipArchive archive = packages::ZipArchive::OpenFile(file);
    const packages::Scan scan = packages::ScanPackage(archive);
    if (!scan.ok()) return scan.detail;
    std::vector<packages::Manifest> manifests;
    for (const packages::ScannedPack& pack : scan.packs) manifests.push_back(pack.manifest);
    return manifests;
  } catch (const packages::ArchiveError& error) {
    return std::string("not a readable zip archive: ") + error.what();
  }
}

PackageState StateOfPackage(const std::string& packageFile, const InstalledPacks& installed) {
  PackageState result;
  const auto manifests = PackageManifests(packageFile);
  if (const auto* problem = std::get_if<std::string>(&manifests)) {
    result.problem = *problem;
    return result;
  }
  for (const packages::Manifest& pack : std::get<std::vector<packages::Manifest>>(manifests)) {
    PackState state;
    state.name = pack.name;
    state.uuid = pack.uuid;
    state.kind = pack.kind;
    state.packageVersion = packages::VersionText(pack.version);
    if (const auto* entry = installed.Find(pack.uuid)) {
      state.installedVersion = entry->version;
      state.place = entry->place;
      const int order = packages::CompareVersions(entry->versionNumbers, pack.version);
      state.state = order == 0  ? PackState::State::SameVersion
                    : order < 0 ? PackState::State::OlderInstalled
                                : PackState::State::NewerInstalled;
    }
    result.packs.push_back(std::move(state));
  }
  return result;
}

}  // namespace game
