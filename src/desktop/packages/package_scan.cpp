#include "desktop/packages/package_scan.h"

#include <algorithm>

namespace packages {

namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

Scan Refused(Problem problem, std::string detail) {
  Scan scan;
  scan.problem = problem;
  scan.detail = std::move(detail);
  return scan;
}

bool StartsWith(const std::vector<std::string>& path, const std::vector<std::string>& folder) {
  return path.size() >= folder.size() && std::equal(folder.begin(), folder.end(), path.begin());
}

}  // namespace

Contents Scan::AsContents() const {
  Contents contents;
  contents.problem = problem;
  contents.detail = detail;
  for (const ScannedPack& pack : packs) {
    contents.packs.push_back(
        PackInfo{Joined(pack.folder), pack.manifest.name, pack.manifest.uuid, VersionText(pack.manifest.version),
                 pack.manifest.kind});
  }
  return contents;
}

Scan ScanPackage(const ZipArchive& archive, const PackageLimits& limits) {
  if (auto breach = CheckEntries(archive.entries(), limits)) return Refused(breach->problem, breach->detail);
  Scan scan;

  struct Located {
    const ZipEntry* entry;
    std::vector<std::string> path;
  };
  std::vector<Located> files;
  std::vector<const Located*> manifests;
  files.reserve(archive.entries().size());
  for (const ZipEntry& entry : archive.entries()) files.push_back({&entry, SplitEntryName(entry.name).parts});
  for (const Located& file : files) {
    if (file.entry->type == EntryType::File && file.path.back() == "manifest.json") manifests.push_back(&file);
  }
  // Outermost first, so that a manifest inside a pack's own folders stays
  // part of that pack.
  std::sort(manifests.begin(), manifests.end(),
            [](const Located* a, const Located* b) { return a->path.size() < b->path.size(); });
  for (const Located* found : manifests) {
    std::vector<std::string> folder(found->path.begin(), found->path.end() - 1);
    const bool nested = std::any_of(scan.packs.begin(), scan.packs.end(),
                                    [&](const ScannedPack& pack) { return StartsWith(folder, pack.folder); });
    if (nested) continue;
    ScannedPack pack;
    pack.folder = folder;
    std::vector<std::uint8_t> bytes;
    try {
      bytes = archive.Read(*found->entry, limits.maxManifestBytes);
    } catch (const ArchiveError& error) {
      return Refused(Problem::BadManifest,
                     "the manifest " + found->entry->name + " cannot be read: " + error.what());
    }
    auto parsed = ParseManifest(bytes);
    if (auto* problem = std::get_if<std::string>(&parsed)) {
      return Refused(Problem::BadManifest, "the manifest " + found->entry->name + " " + *problem);
    }
    pack.manifest = std::get<Manifest>(std::move(parsed));
    scan.packs.push_back(std::move(pack));
  }
  if (scan.packs.empty()) return Refused(Problem::NoManifest, "no folder of the package holds a manifest.json");
  for (const ScannedPack& pack : scan.packs) {
    for (const ScannedPack& other : scan.packs) {
      if (&pack != &other && pack.manifest.uuid == other.manifest.uuid) {
        return Refused(Problem::BadManifest, "two packs of the package have the uuid " + pack.manifest.uuid);
      }
    }
  }
  for (ScannedPack& pack : scan.packs) {
    for (const Located& file : files) {
      if (file.path.size() > pack.folder.size() && StartsWith(file.path, pack.folder)) {
        pack.items.push_back({file.entry, std::vector<std::string>(file.path.begin() + pack.folder.size(), file.path.end())});
      }
    }
    for (const ScannedPack::Item& item : pack.items) {
      if (item.entry->type != EntryType::File || Joined(item.path) != kEnglishTextsFile) continue;
      try {
        const auto texts = archive.Read(*item.entry, limits.maxManifestBytes);
        pack.manifest.name = DisplayName(pack.manifest.name,
                                         std::string_view(reinterpret_cast<const char*>(texts.data()), texts.size()));
      } catch (const ArchiveError&) {
        // Unreadable texts leave the manifest's own name; the entry is
        // checked again when it is unpacked.
      }
    }
  }
  return scan;
}

namespace {
template <class Open>
Contents ReadWith(Open&& open, const PackageLimits& limits) {
  try {
    ZipArchive archive = open();
    return ScanPackage(archive, limits).AsContents();
  } catch (const ArchiveError& error) {
    Contents contents;
    contents.problem = Problem::NotAnArchive;
    contents.detail = std::string("not a readable zip archive: ") + error.what();
    return contents;
  }
}
}  // namespace

Contents ReadPackageFile(const std::string& path, const PackageLimits& limits) {
  return ReadWith([&] { return ZipArchive::OpenFile(path); }, limits);
}

Contents ReadPackageBytes(std::span<const std::uint8_t> bytes, const PackageLimits& limits) {
  return ReadWith([&] { return ZipArchive::OpenBytes(bytes); }, limits);
}

}  // namespace packages
