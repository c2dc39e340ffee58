#include "desktop/render/shapes.h"

#include <algorithm>
#include <cmath>

namespace render {

void RoundedRectPath(cairo_t* cr, const Box& box, double radius) {
  const double r = std::clamp(radius, 0.0, std::min(box.w, box.h) / 2);
  if (r <= 0) {
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    return;
  }
  const double left = box.x, top = box.y, right = box.x + box.w, bottom = box.y + box.h;
  cairo_new_sub_path(cr);
  cairo_arc(cr, right - r, top + r, r, -M_PI / 2, 0);
  cairo_arc(cr, right - r, bottom - r, r, 0, M_PI / 2);
  cairo_arc(cr, left + r, bottom - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, left + r, top + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void FillRoundedRect(cairo_t* cr, const Box& box, double radius, engine::Color color) {
  cairo_new_path(cr);
  cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
  RoundedRectPath(cr, box, radius);
  cairo_fill(cr);
}

engine::Color Pressed(engine::Color color) {
  constexpr float kPressedTint = 0.78f;
  return {color.r * kPressedTint, color.g * kPressedTint, color.b * kPressedTint, color.a};
}

engine::Color Rgb(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

}  // namespace render
