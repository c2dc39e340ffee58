#include "desktop/host/game_search.h"

namespace desktop {

packages::GameFolderSearch GameFolderSearchFor(const std::string& gameOption, const Settings& settings) {
  if (!gameOption.empty()) return packages::GameFolderSearch::FromEnvironment(gameOption, "--game");
  if (!settings.gameFolder.empty()) return packages::GameFolderSearch::FromEnvironment(settings.gameFolder, "game.folder");
  return packages::GameFolderSearch::FromEnvironment();
}

}  // namespace desktop
