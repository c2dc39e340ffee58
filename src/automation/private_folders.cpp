#include "automation/private_folders.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace automation {

namespace fs = std::filesystem;

fs::path InsidePath(std::string_view relative, const std::string& what) {
  const std::string prefix = what.empty() ? "" : what + ": ";
  if (relative.empty()) throw FolderError(prefix + "the path is empty");
  if (relative.front() == '/') throw FolderError(prefix + std::string(relative) + " must be relative");
  fs::path path;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    std::string_view part = relative.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (part.empty() || part == "." || part == "..") {
      throw FolderError(prefix + std::string(relative) + " must stay inside its folder (no empty, . or .. parts)");
    }
    path /= std::string(part);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return path;
}

PrivateFolders::PrivateFolders(const fs::path& assetsSource, const std::string& keepDir) {
  std::error_code error;
  if (!keepDir.empty()) {
    root_ = fs::absolute(keepDir, error);
    if (fs::exists(root_, error) && !fs::is_empty(root_, error)) {
      throw FolderError("--keep " + keepDir + ": the folder must be new or empty, so that the run starts fresh");
    }
    fs::create_directories(root_, error);
    if (error) throw FolderError("--keep " + keepDir + ": cannot make the folder: " + error.message());
    keep_ = true;
  } else {
    std::string pattern = (fs::temp_directory_path(error) / "addons-script-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw FolderError("cannot make a temporary folder under " + pattern);
    root_ = buffer.data();
  }
  // A constructor that throws runs no destructor: the temporary folder
  // made so far goes here.
  try {
    Fill(assetsSource);
  } catch (const FolderError&) {
    RemoveTemporary();
    throw;
  }
}

void PrivateFolders::Fill(const fs::path& assetsSource) {
  std::error_code error;
  for (const fs::path& folder : {data(), gallery()}) {
    fs::create_directories(folder, error);
    if (error) throw FolderError("cannot make " + folder.string() + ": " + error.message());
  }
  if (!fs::is_directory(assetsSource, error)) {
    throw FolderError("the assets folder " + assetsSource.string() + " does not exist");
  }
  fs::copy(assetsSource, assets(), fs::copy_options::recursive, error);
  if (error) throw FolderError("cannot copy the assets from " + assetsSource.string() + ": " + error.message());
}

PrivateFolders::~PrivateFolders() { RemoveTemporary(); }

void PrivateFolders::RemoveTemporary() {
  if (keep_) return;
  std::error_code error;
  // The run may have made files read-only; give the owner back the right
  // to remove them.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, error);
  fs::remove_all(root_, error);
}

fs::path PrivateFolders::Resolve(std::string_view scriptPath) const {
  struct Prefix {
    std::string_view text;
    fs::path folder;
  };
  for (const Prefix& prefix : {Prefix{"data/", data()}, Prefix{"gallery/", gallery()}, Prefix{"assets/", assets()},
                               Prefix{"game/", game()}}) {
    if (scriptPath.substr(0, prefix.text.size()) == prefix.text) {
      return prefix.folder / InsidePath(scriptPath.substr(prefix.text.size()), std::string(scriptPath));
    }
  }
  if (scriptPath == "game") return game();
  throw FolderError(std::string(scriptPath) + ": a path must start with data/, gallery/, assets/ or game/");
}

fs::path PrivateFolders::Asset(std::string_view name) const { return assets() / InsidePath(name, std::string(name)); }

}  // namespace automation
