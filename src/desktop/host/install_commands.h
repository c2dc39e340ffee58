// The command line's package commands: `addons install FILE...` puts the
// packs of each package into the game's folder and prints a line per pack;
// `addons installed` lists the packs in the game's folder.
//
// Exit codes: 0 every pack was installed (an installed newer version that
// was kept counts: the game has the pack), 1 a package was refused or could
// not be written (its line says why), 2 no game folder was found.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/packages/game_folder.h"

namespace desktop {

int InstallPackages(const std::vector<std::string>& files, const packages::GameFolderSearch& search,
                    std::ostream& out);

int ListInstalledPacks(const packages::GameFolderSearch& search, std::ostream& out);

}  // namespace desktop
