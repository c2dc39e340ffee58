#include "desktop/render/skin_figure.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/render/picture_cache.h"
#include "render/test_skin.h"

namespace {

using render::SkinSide;
using render_test::Face;
using render_test::FaceColour;
using render_test::kMarker;
using render_test::PixelAt;

// Ten pixels per skin pixel: the figure is 160 x 320.
constexpr int kUnit = 10;

class SkinFigureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("skin_figure_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  render::SurfacePtr Draw(SkinSide side, bool legacy, bool overlays) {
    const std::string path = (folder / "skin.png").string();
    render_test::WriteTestSkin(path, legacy, overlays);
    render::PictureCache pictures(folder.string());
    cairo_surface_t* skin = pictures.Get("skin.png");
    EXPECT_NE(skin, nullptr) << pictures.Problem("skin.png");
    render::SurfacePtr surface = render_test::NewSurface(16 * kUnit, 32 * kUnit);
    render::ContextPtr cr(cairo_create(surface.get()));
    if (skin) render::DrawSkinFigure(cr.get(), skin, side, {0, 0, 16.0 * kUnit, 32.0 * kUnit});
    return surface;
  }
  // The colour in the middle of the figure's skin pixel (x, y).
  static render_test::Rgba At(cairo_surface_t* surface, int x, int y) {
    return PixelAt(surface, x * kUnit + kUnit / 2, y * kUnit + kUnit / 2);
  }

  std::filesystem::path folder;
};

struct PieceCase {
  SkinSide side;
  const char* part;    // the part whose face should show
  int x, y, w;         // its top-left skin pixel in the figure, and its width
};

// Where each part's face shows in the figure: from the front the
// character's right arm and leg are on the viewer's left, from the back
// they are on the viewer's right.
const PieceCase kPieces[] = {
    {SkinSide::Front, "head", 4, 0, 8},       {SkinSide::Front, "body", 4, 8, 8},
    {SkinSide::Front, "right arm", 0, 8, 4},  {SkinSide::Front, "left arm", 12, 8, 4},
    {SkinSide::Front, "right leg", 4, 20, 4}, {SkinSide::Front, "left leg", 8, 20, 4},
    {SkinSide::Back, "head", 4, 0, 8},        {SkinSide::Back, "body", 4, 8, 8},
    {SkinSide::Back, "left arm", 0, 8, 4},    {SkinSide::Back, "right arm", 12, 8, 4},
    {SkinSide::Back, "left leg", 4, 20, 4},   {SkinSide::Back, "right leg", 8, 20, 4},
};

TEST_F(SkinFigureTest, EachPartShowsTheFaceOfItsSideTheRightWayRound) {
  for (const bool overlays : {false, true}) {
    for (const SkinSide side : {SkinSide::Front, SkinSide::Back}) {
      render::SurfacePtr figure = Draw(side, false, overlays);
      for (const PieceCase& piece : kPieces) {
        if (piece.side != side) continue;
        SCOPED_TRACE(std::string(piece.part) + (side == SkinSide::Front ? " front" : " back") +
                     (overlays ? ", overlays painted" : ", overlays empty"));
        const Face face = side == SkinSide::Front ? Face::Front : Face::Back;
        // With the overlay painted, its face covers the base one.
        std::string shown = piece.part;
        if (overlays) {
          const std::string part = piece.part;
          shown = part == "head"        ? "hat"
                  : part == "body"      ? "jacket"
                  : part == "right arm" ? "right sleeve"
                  : part == "left arm"  ? "left sleeve"
                  : part == "right leg" ? "right trouser"
                                        : "left trouser";
        }
        EXPECT_EQ(At(figure.get(), piece.x, piece.y), kMarker);
        EXPECT_EQ(At(figure.get(), piece.x + piece.w - 1, piece.y), FaceColour(shown, face));
        EXPECT_EQ(At(figure.get(), piece.x + 1, piece.y + 2), FaceColour(shown, face));
      }
    }
  }
}

TEST_F(SkinFigureTest, AnOldHalfHeightSkinMirrorsTheRightLimbsForTheLeftOnes) {
  render::SurfacePtr figure = Draw(SkinSide::Front, true, true);
  EXPECT_EQ(At(figure.get(), 4, 0), kMarker);
  EXPECT_EQ(At(figure.get(), 5, 1), FaceColour("hat", Face::Front));
  EXPECT_EQ(At(figure.get(), 5, 9), FaceColour("body", Face::Front));
  // The right arm as it is on the viewer's left; its mirror image on the
  // right, with the marker on its top-right texel.
  EXPECT_EQ(At(figure.get(), 0, 8), kMarker);
  EXPECT_EQ(At(figure.get(), 15, 8), kMarker);
  EXPECT_EQ(At(figure.get(), 12, 8), FaceColour("right arm", Face::Front));
  EXPECT_EQ(At(figure.get(), 11, 20), kMarker);
  EXPECT_EQ(At(figure.get(), 8, 21), FaceColour("right leg", Face::Front));
}

TEST_F(SkinFigureTest, PixelsStaySharpAndTheFigureKeepsItsProportions) {
  render::SurfacePtr figure = Draw(SkinSide::Front, false, false);
  // Nearest-neighbour: the marker texel fills its whole 10 x 10 block and
  // the next texel starts at once.
  EXPECT_EQ(PixelAt(figure.get(), 40, 0), kMarker);
  EXPECT_EQ(PixelAt(figure.get(), 49, 9), kMarker);
  EXPECT_EQ(PixelAt(figure.get(), 50, 0), FaceColour("head", Face::Front));

  const render::Box wide = render::FigureBox({0, 0, 300, 320});
  EXPECT_DOUBLE_EQ(wide.w, 160);
  EXPECT_DOUBLE_EQ(wide.h, 320);
  EXPECT_DOUBLE_EQ(wide.x, 70);
}

TEST(SkinTextureTest, KnowsTheSkinSizes) {
  struct Case {
    int width, height;
    bool skin;
  };
  const Case cases[] = {{64, 64, true}, {64, 32, true}, {128, 128, true}, {128, 64, true},
                        {64, 48, false}, {32, 32, false}, {100, 100, false}, {0, 0, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(render::IsSkinTexture(c.width, c.height), c.skin) << c.width << " x " << c.height;
  }
}

}  // namespace
