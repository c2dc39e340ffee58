#include "desktop/packages/package_scan.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "desktop/packages/printable_text.h"

namespace packages {

namespace {

std::string Joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

Scan Refused(Problem problem, const std::string& detail) {
  Scan scan;
  scan.problem = problem;
  scan.detail = Printable(detail);
  return scan;
}

bool IsInnerPackage(const std::string& name) {
  constexpr std::string_view kExtension = ".mcpack";
  if (name.size() <= kExtension.size()) return false;
  std::string tail = name.substr(name.size() - kExtension.size());
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == kExtension;
}

struct Located {
  const ZipEntry* entry;
  std::vector<std::string> path;
};

// The index of the pack whose folder holds `path` (the outermost one),
// looked up by each of the path's leading folders.
std::optional<size_t> PackHolding(const std::vector<std::string>& path, size_t depth,
                                  const std::unordered_map<std::string, size_t>& folders) {
  std::string key;
  if (auto root = folders.find(key); root != folders.end()) return root->second;
  for (size_t i = 0; i < depth; ++i) {
    key += (i ? "/" : "") + path[i];
    if (auto found = folders.find(key); found != folders.end()) return found->second;
  }
  return std::nullopt;
}

// The packs of one archive (its entries already checked), their folders
// prefixed with `prefix`; the files that are in no pack go to `loose`.
// Returns a refusal, or nothing when all is well.
std::optional<Scan> FindPacks(const ZipArchive& archive, const std::vector<std::string>& prefix,
                              const PackageLimits& limits, Scan& scan, std::vector<Located>& loose) {
  std::vector<Located> files;
  std::vector<const Located*> manifests;
  files.reserve(archive.entries().size());
  for (const ZipEntry& entry : archive.entries()) files.push_back({&entry, SplitEntryName(entry.name).parts});
  for (const Located& file : files) {
    if (file.entry->type == EntryType::File && file.path.back() == "manifest.json") manifests.push_back(&file);
  }
  // Outermost first, so that a manifest inside a pack's own folders stays
  // part of that pack.
  std::stable_sort(manifests.begin(), manifests.end(),
                   [](const Located* a, const Located* b) { return a->path.size() < b->path.size(); });
  const size_t first = scan.packs.size();
  std::unordered_map<std::string, size_t> folders;  // a pack's folder, joined: its index
  for (const Located* found : manifests) {
    const size_t depth = found->path.size() - 1;
    if (PackHolding(found->path, depth, folders)) continue;
    std::vector<std::uint8_t> bytes;
    const std::string where = Joined(prefix) + (prefix.empty() ? "" : "/") + found->entry->name;
    try {
      bytes = archive.Read(*found->entry, limits.maxManifestBytes);
    } catch (const ArchiveError& error) {
      return Refused(Problem::BadManifest, "the manifest " + where + " cannot be read: " + error.what());
    }
    auto parsed = ParseManifest(bytes);
    if (auto* problem = std::get_if<std::string>(&parsed)) {
      return Refused(Problem::BadManifest, "the manifest " + where + " " + *problem);
    }
    ScannedPack pack;
    pack.archive = &archive;
    pack.folder.assign(found->path.begin(), found->path.end() - 1);
    pack.manifest = std::get<Manifest>(std::move(parsed));
    folders.emplace(Joined(pack.folder), scan.packs.size());
    scan.packs.push_back(std::move(pack));
  }
  for (const Located& file : files) {
    const auto holder = PackHolding(file.path, file.path.size() - 1, folders);
    if (!holder) {
      loose.push_back(file);
      continue;
    }
    ScannedPack& pack = scan.packs[*holder];
    pack.items.push_back({file.entry, std::vector<std::string>(
                                          file.path.begin() + static_cast<std::ptrdiff_t>(pack.folder.size()),
                                          file.path.end())});
    pack.bytes += file.entry->size;
  }
  for (size_t i = first; i < scan.packs.size(); ++i) {
    ScannedPack& pack = scan.packs[i];
    if (!prefix.empty()) pack.folder.insert(pack.folder.begin(), prefix.begin(), prefix.end());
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
  return std::nullopt;
}

}  // namespace

Contents Scan::AsContents() const {
  Contents contents;
  contents.problem = problem;
  contents.detail = detail;
  for (const ScannedPack& pack : packs) {
    contents.packs.push_back(PackInfo{Printable(Joined(pack.folder)), pack.manifest.name, pack.manifest.uuid,
                                      VersionText(pack.manifest.version), pack.manifest.kind});
  }
  return contents;
}

Scan ScanPackage(const ZipArchive& archive, const PackageLimits& limits) {
  PackageTotals totals;
  if (auto breach = CheckEntries(archive.entries(), limits, totals)) return Refused(breach->problem, breach->detail);
  Scan scan;
  std::vector<Located> loose;
  if (auto refused = FindPacks(archive, {}, limits, scan, loose)) return std::move(*refused);

  for (const Located& file : loose) {
    if (file.entry->type != EntryType::File || !IsInnerPackage(file.entry->name)) continue;
    const std::string& name = file.entry->name;
    try {
      scan.inner.push_back(std::make_unique<ZipArchive>(archive.OpenInner(*file.entry, limits.maxTotalBytes)));
    } catch (const ArchiveError& error) {
      return Refused(Problem::NotAnArchive, "the package " + name + " inside the package cannot be read: " + error.what());
    }
    const ZipArchive& inner = *scan.inner.back();
    if (auto breach = CheckEntries(inner.entries(), limits, totals)) {
      return Refused(breach->problem, "in the package " + name + " inside the package: " + breach->detail);
    }
    const size_t before = scan.packs.size();
    std::vector<Located> innerLoose;
    if (auto refused = FindPacks(inner, file.path, limits, scan, innerLoose)) return std::move(*refused);
    if (scan.packs.size() == before) {
      return Refused(Problem::NoManifest, "no folder of the package " + name + " inside the package holds a manifest.json");
    }
  }
  if (auto breach = CheckRatio(totals, archive.byteSize(), limits)) return Refused(breach->problem, breach->detail);
  if (scan.packs.empty()) return Refused(Problem::NoManifest, "no folder of the package holds a manifest.json");
  std::unordered_set<std::string> uuids;
  for (const ScannedPack& pack : scan.packs) {
    if (!uuids.insert(pack.manifest.uuid).second) {
      return Refused(Problem::BadManifest, "two packs of the package have the uuid " + pack.manifest.uuid);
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
    contents.detail = Printable(std::string("not a readable zip archive: ") + error.what());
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
