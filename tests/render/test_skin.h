// A skin texture for the tests, painted from the game's unwrapping of each
// body part (a box of width w, height h and depth d whose six faces lie
// around the point (ox, oy) of the texture), independent of the renderer's
// own table: every face of every part has a colour of its own, and each
// face's top-left texel is white, so that a test sees which face was drawn
// and which way round.
#pragma once

#include <string>
#include <vector>

#include "render/pixels.h"

namespace render_test {

enum class Face { Top, Bottom, Right, Front, Left, Back };

struct SkinPart {
  const char* name;
  int ox, oy, w, h, d;
  bool overlay;
};

// The parts of a 64 x 64 skin; `legacy` keeps only those of a 64 x 32 one.
std::vector<SkinPart> TestSkinParts(bool legacy);

// The colour of one face of one part.
Rgba FaceColour(const std::string& part, Face face);

inline const Rgba kMarker{255, 255, 255, 255};

// Writes the skin; overlay parts are painted only when `overlays`,
// otherwise left transparent as most skins leave much of them.
void WriteTestSkin(const std::string& path, bool legacy, bool overlays);

}  // namespace render_test
