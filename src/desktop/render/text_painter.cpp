#include "desktop/render/text_painter.h"

#include <pango/pangocairo.h>

#include <memory>

#include "desktop/render/font_map.h"

namespace render {

namespace {
struct LayoutRelease {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutRelease>;
struct LinesRelease {
  void operator()(PangoLayoutIter* lines) const { pango_layout_iter_free(lines); }
};
using LinesPtr = std::unique_ptr<PangoLayoutIter, LinesRelease>;

enum class LineEdge { Left, Centre, Right };

// The edge a line keeps to. Pango aligns a whole layout one way and swaps
// left and right for each paragraph that runs against the context's
// direction, so no single alignment of Pango's puts both an Arabic and a
// Latin paragraph against the right edge; the lines are placed here
// instead, each by its own paragraph's direction.
LineEdge EdgeOf(const TextStyle& style, PangoDirection paragraph) {
  switch (style.align) {
    case TextAlign::Left:
      return LineEdge::Left;
    case TextAlign::Right:
      return LineEdge::Right;
    case TextAlign::Center:
      return LineEdge::Centre;
    case TextAlign::Start:
    case TextAlign::End:
      break;
  }
  const bool paragraphReadsRightToLeft = paragraph == PANGO_DIRECTION_RTL || paragraph == PANGO_DIRECTION_WEAK_RTL;
  const bool startIsRight = style.rightToLeft || paragraphReadsRightToLeft;
  return (style.align == TextAlign::Start) == startIsRight ? LineEdge::Right : LineEdge::Left;
}

LayoutPtr MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double fontSize, double width) {
  LayoutPtr layout(CreateLayout(cr));
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, fontSize * PANGO_SCALE);
  pango_layout_set_font_description(layout.get(), font);
  pango_font_description_free(font);

  pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
  // Each paragraph reads in the direction of its first strong letter.
  pango_layout_set_auto_dir(layout.get(), TRUE);
  if (style.rightToLeft) {
    // A paragraph with no letter of either direction falls back to the
    // context's direction.
    pango_context_set_base_dir(pango_layout_get_context(layout.get()), PANGO_DIRECTION_RTL);
    pango_layout_context_changed(layout.get());
  }
  pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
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
  const double top = box.y + (box.h - logical.height) / 2.0 - logical.y;
  const LinesPtr lines(pango_layout_get_iter(layout.get()));
  do {
    PangoLayoutLine* shown = pango_layout_iter_get_line_readonly(lines.get());
    PangoRectangle extent;
    pango_layout_line_get_extents(shown, nullptr, &extent);
    const double width = static_cast<double>(extent.width) / PANGO_SCALE;
    double left = box.x;
    switch (EdgeOf(style, static_cast<PangoDirection>(shown->resolved_dir))) {
      case LineEdge::Left:
        break;
      case LineEdge::Centre:
        left += (box.w - width) / 2;
        break;
      case LineEdge::Right:
        left += box.w - width;
        break;
    }
    const double baseline = static_cast<double>(pango_layout_iter_get_baseline(lines.get())) / PANGO_SCALE;
    cairo_move_to(cr, left - static_cast<double>(extent.x) / PANGO_SCALE, top + baseline);
    pango_cairo_show_layout_line(cr, shown);
  } while (pango_layout_iter_next_line(lines.get()));
  // The path is not part of the saved state: leave no current point for
  // the next shape to join.
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace render
