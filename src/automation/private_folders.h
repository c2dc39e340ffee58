// The folders of one scenario run: a fresh persistent data folder, a fresh
// gallery folder, a private copy of the app's assets and a place for the
// game's folder (absent until the script makes it), all under one
// temporary folder that is removed at the end (or under a folder the user
// keeps). Scripts name files in them as data/..., gallery/..., assets/...
// and game/...
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace automation {

class FolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class PrivateFolders {
 public:
  // Makes the folders under a new temporary folder, or under `keepDir`
  // (made when missing; it must be empty) which then stays. Copies
  // `assetsSource` into the assets folder. Throws FolderError.
  PrivateFolders(const std::filesystem::path& assetsSource, const std::string& keepDir);
  ~PrivateFolders();
  PrivateFolders(const PrivateFolders&) = delete;
  PrivateFolders& operator=(const PrivateFolders&) = delete;

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path data() const { return root_ / "data"; }
  std::filesystem::path gallery() const { return root_ / "gallery"; }
  std::filesystem::path assets() const { return root_ / "assets"; }
  // The game's data folder; not made: a script makes it when the game is
  // to be there.
  std::filesystem::path game() const { return root_ / "game"; }
  // The process folder in which the running game is looked for; empty
  // until a script says the game runs.
  std::filesystem::path processes() const { return root_ / "proc"; }
  // The folder in which the launcher's programs are looked for; empty until
  // a script says the launcher is installed.
  std::filesystem::path programs() const { return root_ / "bin"; }

  // A script's path ("data/x.mcpack", "gallery/Skins Minecraft/a.png",
  // "assets/x.png", "game/behavior_packs") as a path on disk. Throws
  // FolderError when it names none of the folders or leaves its folder.
  std::filesystem::path Resolve(std::string_view scriptPath) const;
  // An asset's name ("pictures/addon1.png") as a path in the assets
  // folder. Throws FolderError when it would leave the folder.
  std::filesystem::path Asset(std::string_view name) const;

 private:
  void Fill(const std::filesystem::path& assetsSource);
  void RemoveTemporary();

  std::filesystem::path root_;
  bool keep_ = false;
};

// The relative path, checked to stay inside its folder: not empty, not
// rooted, no "..", no empty parts. Throws FolderError; its message starts
// with `what` when that is not empty.
std::filesystem::path InsidePath(std::string_view relative, const std::string& what);

}  // namespace automation
