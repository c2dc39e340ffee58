#include "desktop/render/text_painter.h"

#include <pango/pangocairo.h>

#include <memory>

namespace render {

namespace {
struct LayoutRelease {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutRelease>;

// With its own direction found from the text, Pango swaps left and right
// for a paragraph that runs against the context's direction. In a
// right-to-left layout, Start must be the right edge for every paragraph,
// so the alignment given to Pango is chosen against the swap the first
// paragraph will get (the overlays' texts are one paragraph each).
void AlignToRightToLeftLayout(PangoLayout* layout, TextAlign align) {
  const bool edgeIsRight = align == TextAlign::Start;
  PangoLayoutLine* first = pango_layout_get_line_readonly(layout, 0);
  const bool swapped = first != nullptr && first->resolved_dir == PANGO_DIRECTION_LTR;
  pango_layout_set_alignment(layout, edgeIsRight != swapped ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
}

LayoutPtr MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double fontSize, double width) {
  LayoutPtr layout(pango_cairo_create_layout(cr));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, fontSize * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);

  pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
  // Left and right are the start and end of the line; Pango flips them for
  // a right-to-left paragraph.
  pango_layout_set_auto_dir(layout.get(), TRUE);
  if (style.rightToLeft) {
    // A paragraph with no letter of either direction falls back to the
    // context's direction.
    pango_context_set_base_dir(pango_layout_get_context(layout.get()), PANGO_DIRECTION_RTL);
    pango_layout_context_changed(layout.get());
  }
  pango_layout_set_alignment(layout.get(), style.align == TextAlign::Start    ? PANGO_ALIGN_LEFT
                                           : style.align == TextAlign::End ? PANGO_ALIGN_RIGHT
                                                                           : PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
  if (style.rightToLeft && style.align != TextAlign::Center) AlignToRightToLeftLayout(layout.get(), style.align);
  return layout;
}

// Whether the laid-out text stays inside the box: no taller than it, and no
// line wider than it (a word longer than the line would stick out).
bool Fits(PangoLayout* layout, const Box& box) {
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout, nullptr, &logical);
  return logical.height <= box.h + 0.5 && logical.width <= box.w + 0.5;
}
}  // namespace

double FittingFontSize(cairo_t* cr, const std::string& text, const TextStyle& style, const Box& box) {
  if (style.fontSize <= kMinimumFontSize) return style.fontSize;
  if (Fits(MakeLayout(cr, text, style, style.fontSize, box.w).get(), box)) return style.fontSize;
  // Fitting is monotonic enough in the size for a bisection to a quarter
  // of a unit.
  double low = kMinimumFontSize;
  double high = style.fontSize;
  while (high - low > 0.25) {
    const double middle = (low + high) / 2;
    if (Fits(MakeLayout(cr, text, style, middle, box.w).get(), box)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

double NaturalTextWidth(cairo_t* cr, const std::string& text, const TextStyle& style) {
  LayoutPtr layout = MakeLayout(cr, text, style, style.fontSize, 0);
  // A width of -1 leaves the line unwrapped.
  pango_layout_set_width(layout.get(), -1);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);
  return logical.width;
}

void DrawText(cairo_t* cr, const std::string& text, const TextStyle& style, const Box& box) {
  if (text.empty() || box.w <= 0 || box.h <= 0) return;
  const double size = FittingFontSize(cr, text, style, box);
  LayoutPtr layout = MakeLayout(cr, text, style, size, box.w);
  if (size <= kMinimumFontSize && !Fits(layout.get(), box)) {
    // At the smallest size a long word may still be too wide: break it.
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  }
  PangoRectangle logical;
  pango_layout_get_pixel_extents(layout.get(), nullptr, &logical);

  cairo_save(cr);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, style.color.r, style.color.g, style.color.b, style.color.a);
  cairo_move_to(cr, box.x, box.y + (box.h - logical.height) / 2.0 - logical.y);
  pango_cairo_show_layout(cr, layout.get());
  // The path is not part of the saved state: leave no current point for
  // the next shape to join.
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace render
