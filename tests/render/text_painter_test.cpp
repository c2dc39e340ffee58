#include "desktop/render/text_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/pixels.h"

namespace {

using render::TextAlign;
using render::TextStyle;

// Where the ink of a drawn text lies: the extent of the non-transparent
// pixels.
struct Ink {
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

Ink InkOf(cairo_surface_t* surface) {
  Ink ink;
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (render_test::PixelAt(surface, x, y).a > 100) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
  }
  return ink;
}

Ink Draw(const std::string& text, TextStyle style, const render::Box& box, int width = 400, int height = 300) {
  render::SurfacePtr surface = render_test::NewSurface(width, height);
  render::ContextPtr cr(cairo_create(surface.get()));
  render::DrawText(cr.get(), text, style, box);
  return InkOf(surface.get());
}

TextStyle Style(double size, TextAlign align = TextAlign::Center) {
  TextStyle style;
  style.fontSize = size;
  style.align = align;
  style.color = {0, 0, 0, 1};
  return style;
}

// In a left-to-right layout the start of a box follows the direction of the
// paragraph; in a right-to-left layout the start is the right edge for every
// text, Latin ones included, as on a right-to-left phone. Left and right are
// the box's edges for every text in either layout.
TEST(TextPainterTest, AlignmentFollowsTheParagraphAndTheLayout) {
  struct Case {
    const char* what;
    bool rightToLeftLayout;
    const char* text;
    TextAlign align;
    bool inkOnTheLeft;
  };
  const Case cases[] = {
      {"Latin, start", false, "Add-ons", TextAlign::Start, true},
      {"Latin, end", false, "Add-ons", TextAlign::End, false},
      {"Cyrillic, start", false, "Скины", TextAlign::Start, true},
      {"Arabic, start is the right", false, "الإضافات", TextAlign::Start, false},
      {"Arabic, end is the left", false, "الإضافات", TextAlign::End, true},
      {"Arabic with a Latin word inside, start", false, "كتل Minecraft جاهزة", TextAlign::Start, false},
      {"right-to-left layout: Latin, start", true, "Add-ons", TextAlign::Start, false},
      {"right-to-left layout: Latin, end", true, "Add-ons", TextAlign::End, true},
      {"right-to-left layout: a link, start", true, "market://app", TextAlign::Start, false},
      {"right-to-left layout: Arabic, start", true, "الإضافات", TextAlign::Start, false},
      {"right-to-left layout: Arabic, end", true, "الإضافات", TextAlign::End, true},
      {"right-to-left layout: Arabic with a Latin word inside, start", true, "كتل Minecraft جاهزة",
       TextAlign::Start, false},
      {"right-to-left layout: digits only, start", true, "12", TextAlign::Start, false},
      {"left edge: Arabic", false, "الإضافات", TextAlign::Left, true},
      {"right edge: Arabic", false, "الإضافات", TextAlign::Right, false},
      {"right edge: Latin", false, "Add-ons", TextAlign::Right, false},
      {"right-to-left layout: left edge, Arabic", true, "الإضافات", TextAlign::Left, true},
      {"right-to-left layout: right edge, Latin", true, "Add-ons", TextAlign::Right, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TextStyle style = Style(24, c.align);
    style.rightToLeft = c.rightToLeftLayout;
    const Ink ink = Draw(c.text, style, {0, 0, 400, 60});
    ASSERT_GE(ink.right, 0) << "nothing drawn";
    if (c.inkOnTheLeft) {
      EXPECT_LT(ink.left, 10);
      EXPECT_LT(ink.right, 250);
    } else {
      EXPECT_GT(ink.right, 390);
      EXPECT_GT(ink.left, 150);
    }
  }
}

// Only the alignment turns: a Latin text keeps its own reading order (a
// full stop stays at its end), so it looks exactly as the same text set
// against the right edge of a left-to-right layout.
TEST(TextPainterTest, ARightToLeftLayoutKeepsALatinTextInItsOwnOrder) {
  const auto picture = [](bool rightToLeft, TextAlign align) {
    render::SurfacePtr surface = render_test::NewSurface(400, 60);
    render::ContextPtr cr(cairo_create(surface.get()));
    TextStyle style = Style(24, align);
    style.rightToLeft = rightToLeft;
    render::DrawText(cr.get(), "Copy the link, then paste it.", style, {0, 0, 400, 60});
    cairo_surface_flush(surface.get());
    return surface;
  };
  const render::SurfacePtr mirrored = picture(true, TextAlign::Start);
  const render::SurfacePtr plain = picture(false, TextAlign::End);
  int differing = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 400; ++x) {
      if (!render_test::Near(render_test::PixelAt(mirrored.get(), x, y), render_test::PixelAt(plain.get(), x, y))) {
        ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(InkOf(mirrored.get()).right, 390);
}

// Every line keeps to the edge, whatever the direction of its paragraph:
// the lines of a wrapped Arabic paragraph and a Latin paragraph below it
// all end at the right edge when the text is aligned right, and all begin
// at the left edge when it is aligned left.
TEST(TextPainterTest, EveryLineOfEveryParagraphKeepsToTheEdge) {
  const std::string text =
      "ابنِ قلاعاً كاملة بلمسة واحدة: الأبراج والأسوار والبوابات جاهزة للوضع\nBuild whole castles";
  struct Case {
    const char* what;
    TextAlign align;
    bool rightToLeftLayout;
    bool onTheRight;
  };
  const Case cases[] = {
      {"right edge", TextAlign::Right, false, true},
      {"left edge", TextAlign::Left, false, false},
      {"start of a right-to-left layout", TextAlign::Start, true, true},
      {"end of a right-to-left layout", TextAlign::End, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    render::SurfacePtr surface = render_test::NewSurface(400, 300);
    render::ContextPtr cr(cairo_create(surface.get()));
    TextStyle style = Style(22, c.align);
    style.rightToLeft = c.rightToLeftLayout;
    render::DrawText(cr.get(), text, style, {0, 0, 400, 300});
    cairo_surface_flush(surface.get());
    // The ink of each line, found as the bands of rows with ink in them.
    std::vector<Ink> lines;
    bool inLine = false;
    for (int y = 0; y < 300; ++y) {
      Ink row;
      for (int x = 0; x < 400; ++x) {
        if (render_test::PixelAt(surface.get(), x, y).a > 100) {
          row.left = std::min(row.left, x);
          row.right = std::max(row.right, x);
        }
      }
      if (row.right < 0) {
        inLine = false;
        continue;
      }
      if (!inLine) lines.push_back(row);
      inLine = true;
      lines.back().left = std::min(lines.back().left, row.left);
      lines.back().right = std::max(lines.back().right, row.right);
    }
    ASSERT_GE(lines.size(), 3u) << "the Arabic paragraph wraps, the Latin one follows";
    for (std::size_t n = 0; n < lines.size(); ++n) {
      SCOPED_TRACE("line " + std::to_string(n + 1));
      if (c.onTheRight) {
        EXPECT_GT(lines[n].right, 390);
      } else {
        EXPECT_LT(lines[n].left, 10);
      }
    }
    EXPECT_LT(lines.back().right - lines.back().left, 300) << "the last line is the short Latin one";
  }
}

TEST(TextPainterTest, ALongTextWrapsInsideItsBox) {
  const std::string text = "Build whole castles with one tap: towers, walls and gates come ready to place.";
  const Ink ink = Draw(text, Style(20, TextAlign::Start), {20, 20, 200, 250});
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 220);
  // Several lines: far taller than one line of 20 units.
  EXPECT_GT(ink.bottom - ink.top, 70);
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.bottom, 270);
}

TEST(TextPainterTest, ATextThatDoesNotFitShrinksUntilItDoes) {
  render::SurfacePtr surface = render_test::NewSurface(400, 300);
  render::ContextPtr cr(cairo_create(surface.get()));
  struct Case {
    const char* what;
    const char* text;
    render::Box box;
    bool shrinks;
  };
  const Case cases[] = {
      {"a short word fits", "Skins", {0, 0, 300, 60}, false},
      {"a long label in a narrow button", "Установить в Minecraft сейчас", {0, 0, 200, 50}, true},
      {"a long word wider than the box", "Sehrlangeswortohneumbruch", {0, 0, 120, 80}, true},
      {"a paragraph in a low box", "One two three four five six seven eight nine ten eleven twelve", {0, 0, 300, 60},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const double size = render::FittingFontSize(cr.get(), c.text, Style(32), c.box);
    if (c.shrinks) {
      EXPECT_LT(size, 32);
      EXPECT_GE(size, render::kMinimumFontSize);
      const Ink ink = Draw(c.text, Style(32), c.box);
      EXPECT_LE(ink.right, c.box.x + c.box.w);
      EXPECT_LE(ink.bottom, c.box.y + c.box.h);
    } else {
      EXPECT_EQ(size, 32);
    }
  }
}

TEST(TextPainterTest, TheTextIsCentredVerticallyAndDrawnInItsColour) {
  render::SurfacePtr surface = render_test::NewSurface(300, 200);
  render::ContextPtr cr(cairo_create(surface.get()));
  TextStyle style = Style(30);
  style.color = {1, 0, 0, 1};
  style.bold = true;
  render::DrawText(cr.get(), "HHHH", style, {0, 0, 300, 200});
  const Ink ink = InkOf(surface.get());
  EXPECT_NEAR((ink.top + ink.bottom) / 2.0, 100, 8);
  EXPECT_NEAR((ink.left + ink.right) / 2.0, 150, 4);
  EXPECT_EQ(render_test::PixelAt(surface.get(), ink.left + 1, (ink.top + ink.bottom) / 2),
            render_test::FromHex(0xff0000));
}

}  // namespace
