// Where the desktop looks for the game's folder: the folder of --game,
// else the setting game.folder, else the community launcher's places.
#pragma once

#include <string>

#include "desktop/host/settings.h"
#include "desktop/packages/game_folder.h"

namespace desktop {

packages::GameFolderSearch GameFolderSearchFor(const std::string& gameOption, const Settings& settings);

}  // namespace desktop
