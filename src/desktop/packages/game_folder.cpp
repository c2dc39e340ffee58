#include "desktop/packages/game_folder.h"

#include <cstdlib>
#include <filesystem>

namespace packages {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

GameFolderSearch GameFolderSearch::FromEnvironment(std::string named, std::string namedBy) {
  GameFolderSearch search;
  search.named = std::move(named);
  search.namedBy = std::move(namedBy);
  search.home = Env("HOME");
  search.xdgDataHome = Env("XDG_DATA_HOME");
  return search;
}

std::vector<KnownPlace> KnownPlaces(const GameFolderSearch& search) {
  std::vector<KnownPlace> places;
  // The XDG rules: a relative XDG_DATA_HOME is to be ignored.
  fs::path dataHome;
  if (!search.xdgDataHome.empty() && fs::path(search.xdgDataHome).is_absolute()) {
    dataHome = search.xdgDataHome;
  } else if (!search.home.empty()) {
    dataHome = fs::path(search.home) / ".local" / "share";
  }
  if (!dataHome.empty()) {
    places.push_back({(dataHome / "mcpelauncher" / "games" / "com.mojang").string(), "the community launcher"});
  }
  if (!search.home.empty()) {
    places.push_back({(fs::path(search.home) / ".var" / "app" / "io.mrarm.mcpelauncher" / "data" / "mcpelauncher" /
                       "games" / "com.mojang")
                          .string(),
                      "the community launcher's Flatpak"});
  }
  return places;
}

GameFolder FindGameFolder(const GameFolderSearch& search) {
  GameFolder result;
  if (!search.named.empty()) {
    if (IsFolder(search.named)) {
      result.path = search.named;
      result.found = search.namedBy.empty() ? "the settings" : search.namedBy;
    } else {
      result.lookedAt.push_back(search.named + " (" + (search.namedBy.empty() ? "named" : search.namedBy) +
                                ", which is not an existing folder)");
    }
    return result;
  }
  for (const KnownPlace& place : KnownPlaces(search)) {
    if (IsFolder(place.path)) {
      result.path = place.path;
      result.found = place.what;
      return result;
    }
    result.lookedAt.push_back(place.path + " (" + place.what + ")");
  }
  return result;
}

std::string GameFolder::NotFoundText() const {
  std::string text = "no game folder found";
  if (lookedAt.empty()) return text + " (neither HOME nor XDG_DATA_HOME is set)";
  text += "; looked at ";
  for (size_t i = 0; i < lookedAt.size(); ++i) text += (i ? " and " : "") + lookedAt[i];
  return text;
}

}  // namespace packages
