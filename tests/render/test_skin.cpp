#include "render/test_skin.h"

#include <stdexcept>

namespace render_test {

std::vector<SkinPart> TestSkinParts(bool legacy) {
  std::vector<SkinPart> parts = {
      {"head", 0, 0, 8, 8, 8, false},       {"hat", 32, 0, 8, 8, 8, true},
      {"body", 16, 16, 8, 12, 4, false},    {"right arm", 40, 16, 4, 12, 4, false},
      {"right leg", 0, 16, 4, 12, 4, false},
  };
  if (!legacy) {
    const std::vector<SkinPart> more = {
        {"jacket", 16, 32, 8, 12, 4, true},       {"right sleeve", 40, 32, 4, 12, 4, true},
        {"right trouser", 0, 32, 4, 12, 4, true}, {"left arm", 32, 48, 4, 12, 4, false},
        {"left sleeve", 48, 48, 4, 12, 4, true},  {"left leg", 16, 48, 4, 12, 4, false},
        {"left trouser", 0, 48, 4, 12, 4, true},
    };
    parts.insert(parts.end(), more.begin(), more.end());
  }
  return parts;
}

Rgba FaceColour(const std::string& part, Face face) {
  const auto parts = TestSkinParts(false);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (part == parts[i].name) return {static_cast<int>(20 + 17 * i), static_cast<int>(30 + 36 * static_cast<int>(face)), 90, 255};
  }
  throw std::invalid_argument("no part " + part);
}

void WriteTestSkin(const std::string& path, bool legacy, bool overlays) {
  WritePicture(path, 64, legacy ? 32 : 64, [&](cairo_t* cr) {
    for (const SkinPart& part : TestSkinParts(legacy)) {
      if (part.overlay && !overlays) continue;
      struct Rect {
        Face face;
        int x, y, w, h;
      };
      const Rect faces[] = {
          {Face::Top, part.ox + part.d, part.oy, part.w, part.d},
          {Face::Bottom, part.ox + part.d + part.w, part.oy, part.w, part.d},
          {Face::Right, part.ox, part.oy + part.d, part.d, part.h},
          {Face::Front, part.ox + part.d, part.oy + part.d, part.w, part.h},
          {Face::Left, part.ox + part.d + part.w, part.oy + part.d, part.d, part.h},
          {Face::Back, part.ox + 2 * part.d + part.w, part.oy + part.d, part.w, part.h},
      };
      for (const Rect& f : faces) {
        const Rgba c = FaceColour(part.name, f.face);
        cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, f.x, f.y, 1, 1);
        cairo_fill(cr);
      }
    }
  });
}

}  // namespace render_test
