// The player character drawn from a skin file, as the game lays a skin out.
// A skin is a 64 x 64 texture (or the older 64 x 32 one) holding the faces
// of the head, body, arms and legs, each with a second, overlay layer (hat,
// jacket, sleeves, trousers). Seen from the front, the figure shows each
// part's front face with the character's right arm and leg on the viewer's
// left; from the back, the back faces with the sides swapped. The older
// format has no left limbs and no body overlays: the left limbs mirror the
// right ones. Higher-resolution skins scale every coordinate alike.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "desktop/render/layout.h"

namespace render {

enum class SkinSide { Front, Back };

// One rectangle of the texture drawn at one place of the figure, in skin
// pixels of a 64-wide texture. The figure is 16 wide and 32 tall.
struct SkinPiece {
  const char* part;  // "head", "hat", "body", "jacket", "right arm", ...
  int u, v;          // top left of the face in the texture
  int w, h;
  int x, y;          // top left in the figure
  bool overlay;      // drawn after every base piece
  bool mirrored;     // drawn flipped left to right
};

inline constexpr int kFigureWidth = 16;
inline constexpr int kFigureHeight = 32;

// Whether a texture of this size is a skin: 64 (or a multiple) wide and
// as tall as wide, or half as tall.
bool IsSkinTexture(int width, int height);
// The problem of a picture drawn as a skin that has another size:
// "x.png: not a skin texture (32 x 32; a skin is 64 x 64 or 64 x 32)".
std::string NotASkinTexture(const std::string& name, int width, int height);

// The pieces of the figure, base pieces first, for a 64 x 64 skin or, when
// `legacy`, a 64 x 32 one.
std::vector<SkinPiece> SkinPieces(SkinSide side, bool legacy);

// The box the figure takes inside `box`: as large as fits with the
// figure's proportions, centred.
Box FigureBox(const Box& box);

// Draws the figure from `skin` (a skin texture, see IsSkinTexture) into
// `box`, scaled with nearest-neighbour sampling so the pixels stay sharp.
void DrawSkinFigure(cairo_t* cr, cairo_surface_t* skin, SkinSide side, const Box& box);

}  // namespace render
