// What the hand-off screen says about an add-on's package, in the device's
// language: the outcome of a hand-off, why a package is not fit for the
// game, and the result of checking the package that was handed off.
#pragma once

#include <string>

#include "platform/content_opener.h"
#include "platform/package_reader.h"

namespace exporting {

// `savedPath` is where the package was saved, for the case that no app
// could take it.
std::string HandOffMessage(const content_opener::HandOff& handOff, const std::string& savedPath);

// A package refused before the hand-off.
std::string NotHandedOnMessage(packages::Problem problem);

// The package could not be read out of the app's assets.
std::string UnreadableMessage();

// The hand-off waits for another install into the game's folder to end.
std::string WaitingForInstallMessage();
// The copy could not be written.
std::string NotSavedMessage();

// The check of a package that was handed off.
std::string CheckMessage(const packages::Contents& contents);
std::string NothingToCheckMessage();

}  // namespace exporting
