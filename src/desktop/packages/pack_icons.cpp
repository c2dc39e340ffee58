#include "desktop/packages/pack_icons.h"

#include <fstream>
#include <optional>
#include <vector>

#include "desktop/packages/zip_archive.h"
#include "platform/engine/picture.h"

namespace packages {

namespace {

const ZipEntry* EntryNamed(const ZipArchive& archive, const std::string& name) {
  for (const ZipEntry& entry : archive.entries()) {
    if (entry.name == name && entry.type == EntryType::File) return &entry;
  }
  return nullptr;
}

// The icon's bytes: the pack's folder may start with a package inside the
// package ("look.mcpack/..."), in which the rest of the folder is.
std::optional<std::vector<std::uint8_t>> IconBytes(const std::string& packagePath, const std::string& folder) {
  ZipArchive archive = ZipArchive::OpenFile(packagePath);
  std::string inside = folder;
  std::optional<ZipArchive> inner;
  const auto slash = folder.find('/');
  const std::string first = folder.substr(0, slash);
  if (first.ends_with(".mcpack")) {
    if (const ZipEntry* entry = EntryNamed(archive, first)) {
      inner.emplace(archive.OpenInner(*entry, PackIcons::kMaxIconBytes * 64));
      inside = slash == std::string::npos ? "" : folder.substr(slash + 1);
    }
  }
  const ZipArchive& holder = inner ? *inner : archive;
  const ZipEntry* icon = EntryNamed(holder, inside.empty() ? "pack_icon.png" : inside + "/pack_icon.png");
  if (!icon || icon->size > PackIcons::kMaxIconBytes) return std::nullopt;
  return holder.Read(*icon, PackIcons::kMaxIconBytes);
}

}  // namespace

std::string PackIcons::IconOf(const std::string& packagePath, const PackInfo& pack) {
  return files_.Kept(packagePath, pack.folder, [&](const std::string& path) {
    try {
      const auto bytes = IconBytes(packagePath, pack.folder);
      if (!bytes || !engine::pictures::DecodePng(*bytes).size) return false;
      std::ofstream out(path, std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
      return static_cast<bool>(out.flush());
    } catch (const ArchiveError&) {
      return false;  // a package that cannot be opened has no icon to show
    }
  });
}

}  // namespace packages
