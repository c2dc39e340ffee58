// What the player checks before it shows anything, so that a missing font
// or picture is a clear error at start and never a blank or broken screen:
// that the system's fonts cover the scripts of the app's languages (Latin,
// Cyrillic and Arabic), and that every picture the scene files name is a
// whole PNG in the assets folder, of a size its use allows (a skin texture
// has a skin's size). The pictures are read for their facts only, not
// decoded (png_facts.h).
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

// A picture a scene file names, and whether a RawImage draws it as a
// skin ("skin-front", "skin-back"), which asks for a skin's size.
struct PictureUse {
  std::string name;
  bool asSkin = false;
  friend bool operator==(const PictureUse&, const PictureUse&) = default;
};

// The pictures a scene file names (the sprite of every Image, the texture
// of every RawImage), in file order without repeats. Throws
// std::runtime_error naming the file when it cannot be read or parsed.
std::vector<PictureUse> PicturesNamedIn(const std::string& sceneFile);

// The problems of the pictures one scene file names, one line each,
// starting with `shownAs` (how the file is named to the user):
// "scenes/main.json: pictures/x.png: no such file (...)". Throws as
// PicturesNamedIn.
std::vector<std::string> PictureProblemsIn(const std::string& sceneFile, const std::string& shownAs,
                                           PictureCache& pictures);

// Every problem with the pictures of these scene files, each named by its
// path, a file that cannot be read included.
std::vector<std::string> MissingPictures(const std::vector<std::string>& sceneFiles, PictureCache& pictures);

}  // namespace render
