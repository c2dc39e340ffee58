#include "desktop/game/worlds.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "desktop/game/level_dat.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// A world's name is one short line.
constexpr std::size_t kMaxNameFileBytes = 4096;

std::string NameFileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "";
  std::string text(kMaxNameFileBytes, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  text = text.substr(0, text.find_first_of("\r\n"));
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

long long ModifiedSeconds(const fs::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? static_cast<long long>(info.st_mtime) : 0;
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Listed(const std::vector<World>& worlds) {
  if (worlds.empty()) return "the game has no worlds";
  std::string text = "the worlds are ";
  for (std::size_t i = 0; i < worlds.size(); ++i) {
    text += (i ? ", " : "") + ("\"" + worlds[i].name + "\"");
    if (worlds[i].name != worlds[i].folder) text += " (folder " + worlds[i].folder + ")";
  }
  return text;
}

}  // namespace

std::string WorldsFolder(const std::string& gameFolder) { return (fs::path(gameFolder) / "minecraftWorlds").string(); }

std::vector<World> ListWorlds(const std::string& gameFolder) {
  std::vector<World> worlds;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(WorldsFolder(gameFolder), error)) {
    const fs::path folder = item.path();
    if (folder.filename().string().starts_with('.') || !item.is_directory(error)) continue;
    const fs::path levelDat = folder / "level.dat";
    const fs::path nameFile = folder / "levelname.txt";
    const bool hasLevelDat = IsFile(levelDat);
    if (!hasLevelDat && !IsFile(nameFile)) continue;

    World world;
    world.folder = folder.filename().string();
    world.path = folder.string();
    world.name = NameFileText(nameFile);
    const LevelDat level = ReadLevelDatFile(levelDat.string());
    world.problem = level.problem;
    if (world.name.empty()) world.name = level.levelName;
    if (world.name.empty()) world.name = world.folder;
    world.lastPlayed = level.lastPlayed && *level.lastPlayed > 0 ? *level.lastPlayed
                       : hasLevelDat                             ? ModifiedSeconds(levelDat)
                                                                 : 0;
    if (IsFile(folder / "world_icon.jpeg")) world.iconPath = (folder / "world_icon.jpeg").string();
    worlds.push_back(std::move(world));
  }
  std::sort(worlds.begin(), worlds.end(), [](const World& a, const World& b) {
    if (a.lastPlayed != b.lastPlayed) return a.lastPlayed > b.lastPlayed;
    if (a.name != b.name) return a.name < b.name;
    return a.folder < b.folder;
  });
  return worlds;
}

WorldLookup FindWorld(const std::vector<World>& worlds, const std::string& nameOrFolder) {
  for (const World& world : worlds) {
    if (world.folder == nameOrFolder) return {world, ""};
  }
  auto matching = [&](auto same) {
    std::vector<const World*> found;
    for (const World& world : worlds) {
      if (same(world.name)) found.push_back(&world);
    }
    return found;
  };
  auto found = matching([&](const std::string& name) { return name == nameOrFolder; });
  if (found.empty()) {
    found = matching([&](const std::string& name) { return Lower(name) == Lower(nameOrFolder); });
  }
  if (found.size() == 1) return {*found.front(), ""};
  if (found.empty()) return {std::nullopt, "no world is called \"" + nameOrFolder + "\"; " + Listed(worlds)};
  std::string folders;
  for (const World* world : found) folders += (folders.empty() ? "" : ", ") + world->folder;
  return {std::nullopt, "several worlds are called \"" + nameOrFolder + "\"; name one by its folder: " + folders};
}

std::string LastPlayedText(long long unixSeconds) {
  if (unixSeconds <= 0) return "never";
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm local {};
  if (!::localtime_r(&time, &local)) return "never";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace game
