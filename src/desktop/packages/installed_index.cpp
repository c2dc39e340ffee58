#include "desktop/packages/installed_index.h"

#include <algorithm>
#include <cerrno>

#include "desktop/packages/parallel_jobs.h"
#include "desktop/packages/printable_text.h"

namespace packages {

namespace {

std::string Place(PackKind kind, const std::string& folder) {
  return std::string(KindFolder(kind)) + (folder.empty() ? "" : "/" + folder);
}

// The reason of a failed look, without the path the message starts with.
std::string Reason(const FolderError& error) { return error.code().message(); }

}  // namespace

std::string InstalledPack::place() const { return Printable(Place(kind, folder)); }
std::string UnusableFolder::place() const { return Printable(Place(kind, folder)); }

std::variant<Manifest, std::string> ReadPackManifest(const FolderHandle& folder, const PackageLimits& limits) {
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = folder.ReadFile("manifest.json", limits.maxManifestBytes);
  } catch (const FolderError& error) {
    if (error.code().value() == EFBIG) return std::string("manifest.json is too large");
    return "manifest.json cannot be read: " + Reason(error);
  }
  if (!bytes) return std::string("no manifest.json");
  auto parsed = ParseManifest(*bytes);
  if (auto* why = std::get_if<std::string>(&parsed)) return "manifest.json " + *why;
  Manifest manifest = std::get<Manifest>(std::move(parsed));
  try {
    const std::string texts[] = {"texts"};
    if (auto textsFolder = folder.OpenBeneath(texts)) {
      if (auto english = textsFolder->ReadFile("en_US.lang", limits.maxManifestBytes)) {
        manifest.name = DisplayName(
            manifest.name, std::string_view(reinterpret_cast<const char*>(english->data()), english->size()));
      }
    }
  } catch (const FolderError&) {
    // Unreadable texts leave the manifest's own name.
  }
  return manifest;
}

InstalledIndex InstalledIndex::Read(const FolderHandle& game, unsigned threads) {
  InstalledIndex index;
  for (PackKind kind : kPackKinds) {
    std::optional<FolderHandle> kindFolder;
    std::vector<std::string> names;
    try {
      kindFolder = game.OpenChild(KindFolder(kind), true);
      if (!kindFolder) continue;
      names = kindFolder->List();
    } catch (const FolderError& error) {
      index.unusable_.push_back({kind, "", "cannot be read: " + Reason(error)});
      continue;
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) index.names_.insert({kind, name});
    std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
    // Each folder's manifest, or why there is none to use; nothing for what
    // is no pack folder at all (a file, a link to no folder).
    std::vector<std::optional<std::variant<Manifest, std::string>>> read(names.size());
    RunJobs(names.size(), threads, [&](size_t i, unsigned) {
      std::optional<FolderHandle> packFolder;
      try {
        const FolderHandle::Type type = kindFolder->Stat(names[i]).type;
        if (type != FolderHandle::Type::Folder && type != FolderHandle::Type::Link) return;
        packFolder = kindFolder->OpenChild(names[i], true);
      } catch (const FolderError& error) {
        if (error.code().value() != ENOTDIR) read[i] = "cannot be read: " + Reason(error);
        return;
      }
      if (packFolder) read[i] = ReadPackManifest(*packFolder);
    });
    for (size_t i = 0; i < names.size(); ++i) {
      if (!read[i]) continue;
      if (auto* problem = std::get_if<std::string>(&*read[i])) {
        index.unusable_.push_back({kind, names[i], *problem});
      } else {
        index.Put({kind, names[i], std::get<Manifest>(std::move(*read[i]))});
      }
    }
  }
  return index;
}

std::vector<const InstalledPack*> InstalledIndex::packs() const {
  std::vector<const InstalledPack*> all;
  all.reserve(byPlace_.size());
  for (const auto& [place, pack] : byPlace_) all.push_back(&pack);
  return all;
}

std::vector<const InstalledPack*> InstalledIndex::Find(const std::string& uuid) const {
  std::vector<const InstalledPack*> copies;
  if (auto found = byUuid_.find(uuid); found != byUuid_.end()) {
    for (const auto& place : found->second) copies.push_back(&byPlace_.at(place));
  }
  return copies;
}

bool InstalledIndex::complete() const {
  return std::none_of(unusable_.begin(), unusable_.end(), [](const UnusableFolder& f) { return f.folder.empty(); });
}

bool InstalledIndex::Taken(PackKind kind, const std::string& name) const { return names_.contains({kind, name}); }

void InstalledIndex::Put(InstalledPack pack) {
  Remove(pack.kind, pack.folder);
  const Place place{pack.kind, pack.folder};
  names_.insert(place);
  byUuid_[pack.manifest.uuid].insert(place);
  byPlace_.emplace(place, std::move(pack));
}

void InstalledIndex::Remove(PackKind kind, const std::string& folder) {
  const Place place{kind, folder};
  names_.erase(place);
  auto found = byPlace_.find(place);
  if (found == byPlace_.end()) return;
  auto copies = byUuid_.find(found->second.manifest.uuid);
  copies->second.erase(place);
  if (copies->second.empty()) byUuid_.erase(copies);
  byPlace_.erase(found);
}

}  // namespace packages
