#include "desktop/render/skin_figure.h"

#include <algorithm>

namespace render {

bool IsSkinTexture(int width, int height) {
  return width >= 64 && width % 64 == 0 && (height == width || height * 2 == width);
}

std::string NotASkinTexture(const std::string& name, int width, int height) {
  return name + ": not a skin texture (" + std::to_string(width) + " x " + std::to_string(height) +
         "; a skin is 64 x 64 or 64 x 32)";
}

std::vector<SkinPiece> SkinPieces(SkinSide side, bool legacy) {
  const bool front = side == SkinSide::Front;
  // Seen from the front, the character's right side is on the viewer's
  // left; from the back it is on the viewer's right.
  const int rightArmX = front ? 0 : 12;
  const int leftArmX = front ? 12 : 0;
  const int rightLegX = front ? 4 : 8;
  const int leftLegX = front ? 8 : 4;

  std::vector<SkinPiece> pieces;
  // Base layer: face u offsets are the front face; the back face follows
  // the right side face (as wide as the part is deep).
  pieces.push_back({"head", front ? 8 : 24, 8, 8, 8, 4, 0, false, false});
  pieces.push_back({"body", front ? 20 : 32, 20, 8, 12, 4, 8, false, false});
  pieces.push_back({"right arm", front ? 44 : 52, 20, 4, 12, rightArmX, 8, false, false});
  pieces.push_back({"right leg", front ? 4 : 12, 20, 4, 12, rightLegX, 20, false, false});
  if (legacy) {
    pieces.push_back({"left arm", front ? 44 : 52, 20, 4, 12, leftArmX, 8, false, true});
    pieces.push_back({"left leg", front ? 4 : 12, 20, 4, 12, leftLegX, 20, false, true});
  } else {
    pieces.push_back({"left arm", front ? 36 : 44, 52, 4, 12, leftArmX, 8, false, false});
    pieces.push_back({"left leg", front ? 20 : 28, 52, 4, 12, leftLegX, 20, false, false});
  }
  // Overlay layer.
  pieces.push_back({"hat", front ? 40 : 56, 8, 8, 8, 4, 0, true, false});
  if (!legacy) {
    pieces.push_back({"jacket", front ? 20 : 32, 36, 8, 12, 4, 8, true, false});
    pieces.push_back({"right sleeve", front ? 44 : 52, 36, 4, 12, rightArmX, 8, true, false});
    pieces.push_back({"left sleeve", front ? 52 : 60, 52, 4, 12, leftArmX, 8, true, false});
    pieces.push_back({"right trouser", front ? 4 : 12, 36, 4, 12, rightLegX, 20, true, false});
    pieces.push_back({"left trouser", front ? 4 : 12, 52, 4, 12, leftLegX, 20, true, false});
  }
  return pieces;
}

Box FigureBox(const Box& box) {
  const double scale = std::min(box.w / kFigureWidth, box.h / kFigureHeight);
  const double w = scale * kFigureWidth;
  const double h = scale * kFigureHeight;
  return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

void DrawSkinFigure(cairo_t* cr, cairo_surface_t* skin, SkinSide side, const Box& box) {
  const int width = cairo_image_surface_get_width(skin);
  const int height = cairo_image_surface_get_height(skin);
  const double texel = width / 64.0;  // texture pixels per skin pixel
  const bool legacy = height * 2 == width;
  const Box figure = FigureBox(box);
  const double unit = figure.w / kFigureWidth;  // canvas units per skin pixel

  for (const SkinPiece& piece : SkinPieces(side, legacy)) {
    cairo_save(cr);
    cairo_rectangle(cr, figure.x + piece.x * unit, figure.y + piece.y * unit, piece.w * unit, piece.h * unit);
    cairo_clip(cr);
    // Map the face's texture rectangle onto the piece's place.
    cairo_translate(cr, figure.x + piece.x * unit, figure.y + piece.y * unit);
    cairo_scale(cr, unit / texel, unit / texel);
    if (piece.mirrored) {
      cairo_translate(cr, piece.w * texel, 0);
      cairo_scale(cr, -1, 1);
    }
    cairo_set_source_surface(cr, skin, -piece.u * texel, -piece.v * texel);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    // Sampling stops at the face's edge instead of blending in the faces
    // around it.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_NONE);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

}  // namespace render
