// What the player checks before it shows anything, so that a missing font
// or picture is a clear error at start and never a blank or broken screen:
// that the system's fonts cover the scripts of the app's languages (Latin,
// Cyrillic and Arabic), and that every picture the scene files name can be
// loaded from the assets folder.
#pragma once

#include <string>
#include <vector>

#include "desktop/render/picture_cache.h"

namespace render {

// One sample text per script the app's languages need.
struct ScriptSample {
  const char* script;
  const char* text;
};
const std::vector<ScriptSample>& ScriptSamples();

// The scripts for which no installed font has glyphs, one line each:
// "no font for Arabic text (\"...\")".
std::vector<std::string> MissingFonts();

// The pictures a scene file names (the sprite of every Image, the texture
// of every RawImage), in file order without repeats. Throws
// std::runtime_error naming the file when it cannot be read or parsed.
std::vector<std::string> PicturesNamedIn(const std::string& sceneFile);

// Every problem with the pictures of these scene files, one line each:
// "scenes/main.json: pictures/x.png: no such file (...)".
std::vector<std::string> MissingPictures(const std::vector<std::string>& sceneFiles, PictureCache& pictures);

}  // namespace render
