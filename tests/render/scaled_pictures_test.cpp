// Pictures are drawn from scaled copies kept between frames. A copy must
// give what scaling the picture on the spot gives (up to the rounding of
// antialiased edges) at any window scale and sub-pixel place, and a change of size, place, tint or picture
// must never be served from a copy made for the old one.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "desktop/render/frame_renderer.h"
#include "desktop/render/picture_cache.h"
#include "desktop/render/world_painter.h"
#include "render/pixels.h"
#include "support/runtime_fixture.h"

namespace {

using render_test::PixelAt;

engine::RectTransform Rect(double x, double y, double w, double h) {
  engine::RectTransform rect;
  rect.localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
  rect.size = {static_cast<float>(w), static_cast<float>(h)};
  return rect;
}

// A picture with detail in both directions, so that any shift or wrong
// scale of a copy changes pixels: diagonal colour ramps under a grid.
void PaintDetailed(cairo_t* cr, int width, int height, double hue) {
  cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, width, height);
  cairo_pattern_add_color_stop_rgba(ramp, 0, hue, 0.2, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(ramp, 1, 0.9, hue, 0.1, 0.6);
  cairo_set_source(cr, ramp);
  cairo_paint(cr);
  cairo_pattern_destroy(ramp);
  cairo_set_source_rgb(cr, 1, 1, 1);
  for (int x = 0; x < width; x += 7) cairo_rectangle(cr, x, 0, 2, height);
  for (int y = 0; y < height; y += 11) cairo_rectangle(cr, 0, y, width, 1);
  cairo_fill(cr);
}

struct Difference {
  int pixels = 0;    // how many pixels differ at all
  int visibly = 0;   // how many differ by more than rounding
  int largest = 0;   // the largest difference of a channel
};

Difference Compare(cairo_surface_t* a, cairo_surface_t* b) {
  Difference difference;
  const int width = cairo_image_surface_get_width(a);
  const int height = cairo_image_surface_get_height(a);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto p = PixelAt(a, x, y);
      const auto q = PixelAt(b, x, y);
      const int channel = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b), std::abs(p.a - q.a)});
      if (channel > 0) ++difference.pixels;
      if (channel > 2) ++difference.visibly;
      difference.largest = std::max(difference.largest, channel);
    }
  }
  return difference;
}

class ScaledPicturesTest : public EngineFixture {
 protected:
  ScaledPicturesTest() {
    std::filesystem::create_directories(assetsDir() / "pictures");
    render_test::WritePicture((assetsDir() / "pictures/one.png").string(), 300, 200,
                              [](cairo_t* cr) { PaintDetailed(cr, 300, 200, 0.1); });
    render_test::WritePicture((assetsDir() / "pictures/two.png").string(), 300, 200,
                              [](cairo_t* cr) { PaintDetailed(cr, 300, 200, 0.8); });
    canvas = Object("Canvas");
    engine::RectTransform full;
    full.stretch = true;
    canvas->SetRect(full);
    canvas->AddComponent<engine::Image>()->SetColor({0.1f, 0.1f, 0.12f, 1});
    picture = Object("Picture", canvas);
    image = picture->AddComponent<engine::Image>();
    image->SetSprite("pictures/one.png");
  }

  // The frame at `scale` device pixels per canvas unit.
  render::SurfacePtr Render(render::FrameRenderer& renderer, double scale) {
    render::SurfacePtr surface = render_test::NewSurface(static_cast<int>(std::ceil(540 * scale)),
                                                         static_cast<int>(std::ceil(960 * scale)));
    render::ContextPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    renderer.Draw(cr.get(), runtime().roots(), {}, {});
    cairo_surface_flush(surface.get());
    return surface;
  }

  // The same frame with the picture scaled on the spot, as the screen drew
  // pictures before any copies were kept.
  render::SurfacePtr RenderOnTheSpot(double scale) {
    picture->SetActive(false);
    render::FrameRenderer renderer(assetsDir().string());
    render::SurfacePtr surface = Render(renderer, scale);
    picture->SetActive(true);
    cairo_surface_t* source = renderer.pictures().Tinted(image->sprite(), image->color());
    const double width = cairo_image_surface_get_width(source);
    const double height = cairo_image_surface_get_height(source);
    const render::Box box = render::LayoutOf(*picture);
    const render::Box target = image->preserveAspect ? render::FittedBox(box, width, height) : box;
    render::ContextPtr cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), scale, scale);
    cairo_rectangle(cr.get(), target.x, target.y, target.w, target.h);
    cairo_clip(cr.get());
    cairo_translate(cr.get(), target.x, target.y);
    cairo_scale(cr.get(), target.w / width, target.h / height);
    cairo_set_source_surface(cr.get(), source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr.get()), CAIRO_EXTEND_PAD);
    cairo_paint(cr.get());
    cairo_surface_flush(surface.get());
    return surface;
  }

  engine::GameObject* canvas;
  engine::GameObject* picture;
  engine::Image* image;
};

TEST_F(ScaledPicturesTest, ACopyLooksLikeThePictureScaledOnTheSpot) {
  struct Case {
    const char* name;
    engine::RectTransform rect;
    double scale;  // device pixels per canvas unit
    bool preserveAspect;
    engine::Color tint;
  };
  const engine::Color white{1, 1, 1, 1};
  const Case cases[] = {
      {"shrunk, whole units", Rect(0, 0, 150, 100), 1, false, white},
      {"enlarged", Rect(10, -40, 500, 333), 1, false, white},
      {"sub-pixel place and size", Rect(0.37, 12.6, 201.3, 99.7), 1, false, white},
      {"a window scale of 1.5", Rect(-3.25, 7.5, 180, 120), 1.5, false, white},
      {"a window scale of 0.75", Rect(20.4, -10.2, 260, 90), 0.75, false, white},
      {"fitted whole", Rect(0, 0, 400, 120), 1.25, true, white},
      {"tinted half transparent", Rect(5.5, 5.5, 240, 160), 1, false, {0.9f, 0.5f, 0.3f, 0.5f}},
      {"partly off the canvas", Rect(-250, 430, 300, 200), 1, false, white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    picture->SetRect(c.rect);
    image->preserveAspect = c.preserveAspect;
    image->SetColor(c.tint);
    render::FrameRenderer renderer(assetsDir().string());
    Render(renderer, c.scale);  // makes the copy
    ASSERT_GT(renderer.pictures().scaledCount(), 0u) << "the picture was not drawn from a copy";
    const auto cached = Render(renderer, c.scale);
    const auto difference = Compare(cached.get(), RenderOnTheSpot(c.scale).get());
    // Along the picture's edge cut at a fraction of a pixel, the two ways
    // of clipping round the coverage apart; inside, they sample the same.
    // A copy shifted by a pixel or scaled wrong differs along every line
    // of the picture's grid, far beyond this.
    const double area = c.rect.size.x * c.rect.size.y * c.scale * c.scale;
    const double edge = 2 * (c.rect.size.x + c.rect.size.y) * c.scale;
    EXPECT_LE(difference.visibly, edge + 0.01 * area)
        << difference.pixels << " pixels differ, the largest by " << difference.largest;
    EXPECT_LE(difference.largest, 64);
  }
}

TEST_F(ScaledPicturesTest, AChangedPictureIsNeverServedFromTheOldCopy) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject&, engine::Image&)> change;
  };
  const Case cases[] = {
      {"made wider", [](auto& object, auto&) { object.SetRect(Rect(0, 0, 260, 100)); }},
      {"made taller", [](auto& object, auto&) { object.SetRect(Rect(0, 0, 240, 150)); }},
      {"moved right by half a pixel", [](auto& object, auto&) { object.SetRect(Rect(0.5, 0, 240, 100)); }},
      {"moved down by a quarter pixel", [](auto& object, auto&) { object.SetRect(Rect(0, 0.25, 240, 100)); }},
      {"moved by whole pixels", [](auto& object, auto&) { object.SetRect(Rect(31, -17, 240, 100)); }},
      {"tinted", [](auto&, auto& shown) { shown.SetColor({1, 0.4f, 0.4f, 1}); }},
      {"made half transparent", [](auto&, auto& shown) { shown.SetColor({1, 1, 1, 0.5f}); }},
      {"fitted whole", [](auto&, auto& shown) { shown.preserveAspect = true; }},
      {"given another picture", [](auto&, auto& shown) { shown.SetSprite("pictures/two.png"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wider than the picture, so that fitting it whole changes it.
    picture->SetRect(Rect(0, 0, 240, 100));
    image->SetColor({1, 1, 1, 1});
    image->SetSprite("pictures/one.png");
    image->preserveAspect = false;
    render::FrameRenderer renderer(assetsDir().string());
    const auto before = Render(renderer, 1);
    c.change(*picture, *image);
    const auto after = Render(renderer, 1);
    render::FrameRenderer fresh(assetsDir().string());
    const auto expected = Render(fresh, 1);
    ASSERT_GT(Compare(before.get(), expected.get()).pixels, 0) << "the change shows nothing; the case proves nothing";
    const auto difference = Compare(after.get(), expected.get());
    EXPECT_EQ(difference.pixels, 0) << "largest difference " << difference.largest;
  }
}

TEST_F(ScaledPicturesTest, TheCopiesStayWithinTheirBudgetAndTheLeastRecentlyDrawnGoFirst) {
  render::PictureCache cache(assetsDir().string());
  const render::PictureCache::Placement a{100, 100, 0, 0}, b{100, 100, 0.5, 0}, c{100, 100, 0, 0.5};
  const std::size_t one = cache.Scaled("pictures/one.png", {1, 1, 1, 1}, a) ? cache.scaledBytes() : 0;
  ASSERT_GT(one, 0u);
  cache.SetScaledBudget(2 * one + one / 2);
  ASSERT_NE(cache.Scaled("pictures/one.png", {1, 1, 1, 1}, b), nullptr);
  EXPECT_EQ(cache.scaledCount(), 2u);
  // a is drawn again, so b is now the least recently drawn.
  cairo_surface_t* first = cache.Scaled("pictures/one.png", {1, 1, 1, 1}, a);
  EXPECT_EQ(cache.scaledCount(), 2u) << "a copy drawn again is not made again";
  ASSERT_NE(cache.Scaled("pictures/one.png", {1, 1, 1, 1}, c), nullptr);
  EXPECT_EQ(cache.scaledCount(), 2u);
  EXPECT_LE(cache.scaledBytes(), 2 * one + one / 2);
  EXPECT_EQ(cache.Scaled("pictures/one.png", {1, 1, 1, 1}, a), first) << "the recently drawn copy was dropped";
  EXPECT_EQ(cache.scaledCount(), 2u);
  cache.Scaled("pictures/one.png", {1, 1, 1, 1}, b);
  EXPECT_EQ(cache.scaledCount(), 2u) << "b had gone and came back in place of c";

  cache.SetScaledBudget(0);
  EXPECT_EQ(cache.scaledCount(), 0u);
  EXPECT_EQ(cache.scaledBytes(), 0u);
  EXPECT_EQ(cache.Scaled("pictures/none.png", {1, 1, 1, 1}, a), nullptr);
}

}  // namespace
