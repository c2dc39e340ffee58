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

void PaintPicture(cairo_t* cr, cairo_surface_t* picture, const Box& box) {
  const double width = cairo_image_surface_get_width(picture);
  const double height = cairo_image_surface_get_height(picture);
  if (width <= 0 || height <= 0 || box.w <= 0 || box.h <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip(cr);
  cairo_translate(cr, box.x, box.y);
  cairo_scale(cr, box.w / width, box.h / height);
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  // Without padding the edge pixels would fade into transparency.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_paint(cr);
  cairo_restore(cr);
}

engine::Color Rgb(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

}  // namespace render
