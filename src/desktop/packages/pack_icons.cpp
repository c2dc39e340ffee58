#include "desktop/packages/pack_icons.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <system_error>

#include "desktop/packages/zip_archive.h"
#include "platform/engine/picture.h"

namespace packages {

namespace fs = std::filesystem;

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

std::string StateOf(const std::string& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return "";
  const auto time = fs::last_write_time(path, error);
  if (error) return "";
  return std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
}

}  // namespace

PackIcons::~PackIcons() {
  if (folder_.empty()) return;
  std::error_code error;
  fs::remove_all(folder_, error);
}

fs::path PackIcons::Folder() {
  if (!folder_.empty()) return folder_;
  std::error_code error;
  std::string pattern = (fs::temp_directory_path(error) / "addons-icons-XXXXXX").string();
  if (error || !::mkdtemp(pattern.data())) return {};
  folder_ = pattern;
  return folder_;
}

std::string PackIcons::IconOf(const std::string& packagePath, const PackInfo& pack) {
  const std::string state = StateOf(packagePath);
  if (state.empty()) return "";
  const std::string key = packagePath + "\n" + state + "\n" + pack.folder;
  std::lock_guard lock(mutex_);
  if (auto known = known_.find(key); known != known_.end()) return known->second;
  std::string path;
  try {
    const auto bytes = IconBytes(packagePath, pack.folder);
    if (bytes && engine::pictures::DecodePng(*bytes).size) {
      const fs::path folder = Folder();
      if (!folder.empty()) {
        const fs::path file = folder / ("icon-" + std::to_string(++written_) + ".png");
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (out.flush()) path = file.string();
      }
    }
  } catch (const ArchiveError&) {
    // A package that cannot be opened has no icon to show.
  }
  known_[key] = path;
  return path;
}

}  // namespace packages
