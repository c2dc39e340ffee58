// Texts of the screens, set with Pango so that every script the app shows
// is shaped and ordered right: Russian, and Arabic from right to left with
// Latin words inside. A text wraps at word boundaries inside its box and is
// centred vertically; when it does not fit at its font size the size
// shrinks until it does, so that no text of the app spills out of its
// place in any language. A text is aligned line by line, so that every
// paragraph of it keeps to the edge asked for: the left or right edge of
// the box itself (the screens' texts, which a right-to-left layout has
// already turned), or the start or end of the line. In a left-to-right
// layout the start follows the paragraph's direction (for Arabic it is the
// right); in a right-to-left layout (the mirrored overlays) the start is
// the box's right edge whatever the letters are, as a right-to-left phone
// aligns it. A paragraph keeps reading in its own direction either way, so
// a Latin link inside an Arabic screen stays in order.
#pragma once

#include <cairo.h>

#include <string>

#include "desktop/render/layout.h"
#include "platform/engine/core.h"

namespace render {

enum class TextAlign {
  Start,   // the start of the line: see the layout's direction below
  Center,
  End,
  Left,    // the box's left edge, for every paragraph
  Right,   // the box's right edge, for every paragraph
};

struct TextStyle {
  double fontSize = 28;  // canvas units
  bool bold = false;
  TextAlign align = TextAlign::Center;
  engine::Color color;
  // The layout around the text runs right to left: Start is the box's
  // right edge and End its left, and a text without a letter of either
  // direction (a number, a sign) reads right to left. Left and Right are
  // the box's edges in either layout.
  bool rightToLeft = false;
};

// The family the texts are set in; Pango takes the glyphs a font lacks
// from the system's other fonts.
inline constexpr const char* kFontFamily = "Sans";
// Texts never shrink below this size; what still does not fit is cut at
// the box's edge.
inline constexpr double kMinimumFontSize = 8;

// The font size at which `text` fits `box` (at most style.fontSize).
double FittingFontSize(cairo_t* cr, const std::string& text, const TextStyle& style, const Box& box);

// The width of `text` set on one line at style.fontSize, for boxes that
// grow with their label.
double NaturalTextWidth(cairo_t* cr, const std::string& text, const TextStyle& style);

void DrawText(cairo_t* cr, const std::string& text, const TextStyle& style, const Box& box);

}  // namespace render
