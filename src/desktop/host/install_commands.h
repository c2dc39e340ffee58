// The command line's package commands: `addons install FILE...` puts the
// packs of each package into the game's folder and prints a line per pack;
// `addons installed` lists the packs in the game's folder. Every line
// printed is made printable first (no control characters or broken UTF-8
// from a package reaches the terminal).
//
// Exit codes (world_commands.h), for both: 0 done (for install: every pack
// was installed; an installed newer version that was kept counts, the game
// has the pack), 1 a package was refused or could not be installed, or a
// folder could not be read (its line says why), 2 no game folder was found.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "desktop/packages/game_folder.h"
#include "desktop/packages/pack_installer.h"

namespace desktop {

// `installed`, when given, receives every pack that is in the game's
// folder afterwards (a kept newer copy included), package by package.
int InstallPackages(const std::vector<std::string>& files, const packages::GameFolderSearch& search,
                    std::ostream& out, std::vector<packages::PackOutcome>* installed = nullptr);

// The game folder of the search; false, and a line saying where it was
// looked for, when there is none.
bool FindGameFolderOrSay(const packages::GameFolderSearch& search, std::ostream& out, packages::GameFolder& folder);

int ListInstalledPacks(const packages::GameFolderSearch& search, std::ostream& out);

}  // namespace desktop
