// The window's pictures are decoded when a screen first draws them, and a
// frame that may wait goes without a picture still being decoded (and is
// not shown); pictures and copies that no screen has shown for a while are
// let go, and a picture let go is drawn again exactly as before. Time is
// the window's clock, passed in.
#include "desktop/render/picture_cache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "desktop/render/frame_renderer.h"
#include "desktop/render/png_facts.h"
#include "render/pixels.h"
#include "support/runtime_fixture.h"

namespace {

constexpr std::int64_t kSecond = 1'000'000;

void PaintStripes(cairo_t* cr, double hue) {
  cairo_set_source_rgb(cr, hue, 0.3, 1 - hue);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  for (int x = 0; x < 300; x += 9) cairo_rectangle(cr, x, 0, 3, 200);
  cairo_fill(cr);
}

bool SamePixels(cairo_surface_t* a, cairo_surface_t* b) {
  const int height = cairo_image_surface_get_height(a);
  const int stride = cairo_image_surface_get_stride(a);
  return height == cairo_image_surface_get_height(b) && stride == cairo_image_surface_get_stride(b) &&
         std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                     static_cast<std::size_t>(height) * static_cast<std::size_t>(stride)) == 0;
}

// Two screens under one canvas: the first shown, the later one hidden,
// each with a picture of its own, drawn at one pixel per unit.
class PictureCacheTest : public EngineFixture {
 protected:
  PictureCacheTest() : pictures(assetsDir().string()), renderer(pictures) {
    std::filesystem::create_directories(assetsDir() / "pictures");
    render_test::WritePicture((assetsDir() / "pictures/first.png").string(), 300, 200,
                              [](cairo_t* cr) { PaintStripes(cr, 0.1); });
    render_test::WritePicture((assetsDir() / "pictures/later.png").string(), 300, 200,
                              [](cairo_t* cr) { PaintStripes(cr, 0.9); });
    auto* canvas = Object("Canvas");
    engine::RectTransform full;
    full.stretch = true;
    canvas->SetRect(full);
    first = Screen("First", "pictures/first.png", canvas);
    later = Screen("Later", "pictures/later.png", canvas);
    later->SetActive(false);
  }

  engine::GameObject* Screen(const std::string& name, const std::string& picture, engine::GameObject* canvas) {
    auto* screen = Object(name, canvas);
    engine::RectTransform rect;
    rect.size = {300, 200};
    screen->SetRect(rect);
    screen->AddComponent<engine::Image>()->SetSprite(picture);
    return screen;
  }

  void Show(engine::GameObject* screen) {
    first->SetActive(screen == first);
    later->SetActive(screen == later);
  }

  // A frame of the window at `at`: one that may wait for its pictures, or
  // one that must be whole (the first).
  render::SurfacePtr Frame(std::int64_t at, bool mayWait) { return Draw(renderer, at, mayWait); }

  render::SurfacePtr Draw(render::FrameRenderer& with, std::int64_t at, bool mayWait) {
    with.pictures().BeginFrame(at, mayWait);
    render::SurfacePtr surface = render_test::NewSurface(540, 960);
    render::ContextPtr cr(cairo_create(surface.get()));
    with.Draw(cr.get(), runtime().roots(), {}, {});
    cairo_surface_flush(surface.get());
    return surface;
  }

  // The current screen drawn by a renderer of its own, every picture
  // decoded as it is drawn.
  render::SurfacePtr Expected() {
    render::FrameRenderer fresh(assetsDir().string());
    render::SurfacePtr surface = render_test::NewSurface(540, 960);
    render::ContextPtr cr(cairo_create(surface.get()));
    fresh.Draw(cr.get(), runtime().roots(), {}, {});
    cairo_surface_flush(surface.get());
    return surface;
  }

  render::PictureCache pictures;
  render::FrameRenderer renderer;
  engine::GameObject* first;
  engine::GameObject* later;
};

TEST_F(PictureCacheTest, APictureFirstDrawnOnALaterScreenIsDecodedThen) {
  const render::SurfacePtr shown = Frame(0, false);
  EXPECT_FALSE(pictures.frameIncomplete());
  EXPECT_EQ(pictures.decodedCount(), 1u) << "only the first screen's picture";
  EXPECT_TRUE(SamePixels(shown.get(), Expected().get()));

  Show(later);
  Frame(kSecond, true);
  EXPECT_TRUE(pictures.frameIncomplete()) << "the frame went without the picture being decoded";
  EXPECT_TRUE(pictures.Pending("pictures/later.png"));
  EXPECT_TRUE(renderer.problems().empty()) << "a picture on its way is no problem: " << *renderer.problems().begin();

  const render::SurfacePtr whole = Frame(2 * kSecond, false);
  EXPECT_FALSE(pictures.frameIncomplete());
  EXPECT_FALSE(pictures.Pending("pictures/later.png"));
  EXPECT_EQ(pictures.decodedCount(), 2u);
  EXPECT_TRUE(SamePixels(whole.get(), Expected().get()));
}

TEST_F(PictureCacheTest, APictureNoScreenShowsIsLetGoAndDrawnAgainTheSame) {
  const render::SurfacePtr before = Frame(0, false);
  Show(later);
  Frame(kSecond, false);
  ASSERT_EQ(pictures.decodedCount(), 2u);

  // The first screen's picture was last drawn at 0.
  EXPECT_EQ(pictures.ReleaseUnshown(render::PictureCache::kKeepMicros - 1), 0u);
  EXPECT_EQ(pictures.decodedCount(), 2u);
  EXPECT_GT(pictures.ReleaseUnshown(render::PictureCache::kKeepMicros), 0u);
  EXPECT_EQ(pictures.decodedCount(), 1u) << "the later screen's picture is on the screen and stays";
  EXPECT_EQ(pictures.scaledCount(), 1u);

  Show(first);
  Frame(20 * kSecond, true);
  EXPECT_TRUE(pictures.frameIncomplete()) << "the picture let go is decoded again";
  const render::SurfacePtr again = Frame(20 * kSecond + 1, false);
  EXPECT_FALSE(pictures.frameIncomplete());
  EXPECT_TRUE(SamePixels(again.get(), before.get()));
  EXPECT_TRUE(renderer.problems().empty());
}

// An idle window at home: the screen drawn again from its scaled copies
// keeps them however long it idles, while the decoded picture they were
// made from goes, and the next frame needs no decode.
TEST_F(PictureCacheTest, TheScreenShownKeepsItsCopiesWhileItsDecodedPictureGoes) {
  const render::SurfacePtr before = Frame(0, false);
  Frame(kSecond, false);
  ASSERT_EQ(pictures.scaledCount(), 1u);
  pictures.ReleaseUnshown(3600 * kSecond);
  EXPECT_EQ(pictures.decodedCount(), 0u);
  EXPECT_EQ(pictures.scaledCount(), 1u);

  const render::SurfacePtr after = Frame(3600 * kSecond, true);
  EXPECT_FALSE(pictures.frameIncomplete());
  EXPECT_FALSE(pictures.decoding());
  EXPECT_TRUE(SamePixels(after.get(), before.get()));
}

// A file that is a whole PNG but whose image data does not inflate passes
// the start check; the screen marks it and names it, whether the frame
// decodes it at once or waits for it.
TEST_F(PictureCacheTest, APictureThatCannotBeDecodedIsMarkedAndNamed) {
  std::string bytes;
  {
    std::ifstream in(assetsDir() / "pictures/first.png", std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const std::size_t idat = bytes.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  // Garbage in place of the compressed rows, under a right checksum.
  for (std::size_t i = idat + 4; i < idat + 40; ++i) bytes[i] = static_cast<char>(0xA5);
  const std::uint32_t length = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[idat - 4])) << 24 |
                               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[idat - 3])) << 16 |
                               static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[idat - 2])) << 8 |
                               static_cast<unsigned char>(bytes[idat - 1]);
  const std::uint32_t crc = render::PngCrc(reinterpret_cast<const unsigned char*>(bytes.data() + idat), length + 4);
  for (int i = 0; i < 4; ++i) bytes[idat + 4 + length + i] = static_cast<char>(crc >> (24 - 8 * i));
  std::ofstream(assetsDir() / "pictures/later.png", std::ios::binary) << bytes;
  ASSERT_TRUE(pictures.Facts("pictures/later.png").whole()) << pictures.Facts("pictures/later.png").problem;

  const render_test::Rgba marked{255, 0, 255, 255};
  Show(later);
  for (bool mayWait : {false, true}) {
    SCOPED_TRACE(mayWait ? "a frame that may wait" : "a frame that decodes at once");
    render::PictureCache own(assetsDir().string());
    render::FrameRenderer drawing(own);
    render::SurfacePtr frame = Draw(drawing, 0, mayWait);
    if (mayWait) {
      EXPECT_TRUE(own.frameIncomplete());
      frame = Draw(drawing, kSecond, false);
    }
    EXPECT_FALSE(own.frameIncomplete());
    EXPECT_GT(render_test::CountNear(frame.get(), 120, 380, 300, 200, marked), 1000);
    ASSERT_EQ(drawing.problems().size(), 1u);
    EXPECT_EQ(drawing.problems().begin()->rfind("pictures/later.png: cannot be read as a PNG picture", 0), 0u)
        << *drawing.problems().begin();
  }
}

}  // namespace
