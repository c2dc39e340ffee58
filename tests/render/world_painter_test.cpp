#include "desktop/render/world_painter.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/render/frame_renderer.h"
#include "render/pixels.h"
#include "support/runtime_fixture.h"

namespace {

using render_test::FromHex;
using render_test::Near;
using render_test::PixelAt;
using render_test::Rgba;

engine::RectTransform Rect(float x, float y, float w, float h) {
  engine::RectTransform rect;
  rect.localPosition = {x, y, 0};
  rect.size = {w, h};
  return rect;
}

engine::Color Hex(std::uint32_t rgb, float alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
}

// Draws a small world on the full canvas with a dark background, one
// pixel per unit.
class WorldPainterTest : public EngineFixture {
 protected:
  WorldPainterTest() {
    canvas = Object("Canvas");
    engine::RectTransform full;
    full.stretch = true;
    canvas->SetRect(full);
    canvas->AddComponent<engine::Image>()->SetColor(Hex(0x101010));
  }

  engine::GameObject* Box(const std::string& name, engine::RectTransform rect, engine::GameObject* parent = nullptr) {
    auto* object = Object(name, parent ? parent : canvas);
    object->SetRect(rect);
    return object;
  }

  render::SurfacePtr Render(const engine::GameObject* pressed = nullptr) {
    render::SurfacePtr surface = render_test::NewSurface(540, 960);
    render::ContextPtr cr(cairo_create(surface.get()));
    render::FrameRenderer renderer(assetsDir().string());
    render::PressedState state;
    state.button = pressed;
    renderer.Draw(cr.get(), runtime().roots(), {}, state);
    problems = renderer.problems();
    return surface;
  }

  // A 40 x 20 picture: left half red, right half blue.
  std::string TwoColourPicture() {
    std::filesystem::create_directories(assetsDir() / "pictures");
    render_test::WritePicture((assetsDir() / "pictures/two.png").string(), 40, 20, [](cairo_t* cr) {
      cairo_set_source_rgb(cr, 1, 0, 0);
      cairo_rectangle(cr, 0, 0, 20, 20);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0, 0, 1);
      cairo_rectangle(cr, 20, 0, 20, 20);
      cairo_fill(cr);
    });
    return "pictures/two.png";
  }

  engine::GameObject* canvas;
  std::set<std::string> problems;
  const Rgba background = FromHex(0x101010);
};

TEST_F(WorldPainterTest, APlainImageFillsItsBoxInItsColour) {
  Box("Panel", Rect(0, 0, 200, 100))->AddComponent<engine::Image>()->SetColor(Hex(0x2080f0));
  auto surface = Render();
  EXPECT_EQ(PixelAt(surface.get(), 270, 480), FromHex(0x2080f0));
  EXPECT_EQ(PixelAt(surface.get(), 171, 431), FromHex(0x2080f0));
  EXPECT_EQ(PixelAt(surface.get(), 168, 480), background);
  EXPECT_EQ(PixelAt(surface.get(), 270, 428), background);
}

TEST_F(WorldPainterTest, RoundedCornersLeaveTheCornerPixelsOut) {
  auto* image = Box("Panel", Rect(0, 0, 200, 100))->AddComponent<engine::Image>();
  image->SetColor(Hex(0xffffff));
  image->cornerRadius = 30;
  auto surface = Render();
  EXPECT_EQ(PixelAt(surface.get(), 171, 431), background);
  EXPECT_EQ(PixelAt(surface.get(), 200, 431), FromHex(0xffffff));
  EXPECT_EQ(PixelAt(surface.get(), 171, 480), FromHex(0xffffff));
}

TEST_F(WorldPainterTest, FillAmountShowsPartOfTheImageFromItsOrigin) {
  using Method = engine::Image::FillMethod;
  using Origin = engine::Image::FillOrigin;
  struct Case {
    const char* what;
    Method method;
    Origin origin;
    float amount;
    int insideX, insideY;    // a pixel that must be filled
    int outsideX, outsideY;  // one that must not
  };
  // The image covers x 170..370, y 430..530.
  const Case cases[] = {
      {"horizontal half", Method::Horizontal, Origin::Left, 0.5f, 265, 480, 275, 480},
      {"horizontal quarter", Method::Horizontal, Origin::Left, 0.25f, 215, 480, 225, 480},
      {"horizontal quarter from the right", Method::Horizontal, Origin::Right, 0.25f, 325, 480, 315, 480},
      {"horizontal, nearly all from the right", Method::Horizontal, Origin::Right, 0.9f, 195, 480, 185, 480},
      {"vertical half from the bottom", Method::Vertical, Origin::Bottom, 0.5f, 270, 485, 270, 475},
      {"vertical quarter from the top", Method::Vertical, Origin::Top, 0.25f, 270, 450, 270, 460},
      {"no fill method ignores the amount", Method::None, Origin::Right, 0.1f, 360, 440, 100, 480},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* object = Box(c.what, Rect(0, 0, 200, 100));
    auto* image = object->AddComponent<engine::Image>();
    image->SetColor(Hex(0x22cc55));
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->SetFillAmount(c.amount);
    auto surface = Render();
    EXPECT_EQ(PixelAt(surface.get(), c.insideX, c.insideY), FromHex(0x22cc55));
    EXPECT_EQ(PixelAt(surface.get(), c.outsideX, c.outsideY), background);
    object->SetActive(false);
  }
}

TEST_F(WorldPainterTest, APictureIsStretchedOrFittedWholeAndTintedByItsColour) {
  const std::string picture = TwoColourPicture();
  auto* stretched = Box("Stretched", Rect(0, 200, 200, 200))->AddComponent<engine::Image>();
  stretched->SetSprite(picture);
  auto* fitted = Box("Fitted", Rect(0, -200, 200, 200))->AddComponent<engine::Image>();
  fitted->SetSprite(picture);
  fitted->preserveAspect = true;
  fitted->SetColor(Hex(0xffffff, 0.5f));
  auto surface = Render();
  // Stretched: x 170..370, y 180..380; red on the left, blue on the right.
  EXPECT_TRUE(Near(PixelAt(surface.get(), 200, 200), FromHex(0xff0000)));
  EXPECT_TRUE(Near(PixelAt(surface.get(), 340, 370), FromHex(0x0000ff)));
  // Fitted: a 200 x 100 band in the middle of y 580..780; half transparent
  // over the dark background.
  EXPECT_EQ(PixelAt(surface.get(), 270, 600), background);
  EXPECT_TRUE(Near(PixelAt(surface.get(), 200, 680), FromHex(0x880808), 4)) << PixelAt(surface.get(), 200, 680);
  EXPECT_TRUE(problems.empty());
}

TEST_F(WorldPainterTest, ChildrenCoverParentsAndLaterSiblingsEarlierOnes) {
  auto* parent = Box("Parent", Rect(0, 0, 300, 300));
  parent->AddComponent<engine::Image>()->SetColor(Hex(0xff0000));
  Box("Child", Rect(0, 0, 100, 100), parent)->AddComponent<engine::Image>()->SetColor(Hex(0x00ff00));
  Box("Later", Rect(100, 0, 100, 100))->AddComponent<engine::Image>()->SetColor(Hex(0x0000ff));
  auto surface = Render();
  EXPECT_EQ(PixelAt(surface.get(), 150, 480), FromHex(0xff0000));
  EXPECT_EQ(PixelAt(surface.get(), 260, 480), FromHex(0x00ff00));
  EXPECT_EQ(PixelAt(surface.get(), 380, 480), FromHex(0x0000ff));
}

TEST_F(WorldPainterTest, InactiveObjectsAndTheirChildrenAreNotDrawn) {
  auto* parent = Box("Parent", Rect(0, 0, 300, 300));
  parent->AddComponent<engine::Image>()->SetColor(Hex(0xff0000));
  Box("Child", Rect(0, 0, 100, 100), parent)->AddComponent<engine::Image>()->SetColor(Hex(0x00ff00));
  parent->SetActive(false);
  auto surface = Render();
  EXPECT_EQ(PixelAt(surface.get(), 270, 480), background);
}

TEST_F(WorldPainterTest, APressedButtonIsDrawnDarker) {
  auto* button = Box("Button", Rect(0, 0, 200, 100));
  button->AddComponent<engine::Image>()->SetColor(Hex(0xc8c8c8));
  button->AddComponent<engine::Button>();
  const Rgba normal = PixelAt(Render().get(), 270, 480);
  const Rgba pressed = PixelAt(Render(button).get(), 270, 480);
  EXPECT_EQ(normal, FromHex(0xc8c8c8));
  EXPECT_TRUE(Near(pressed, FromHex(0x9c9c9c), 2)) << pressed;
}

TEST_F(WorldPainterTest, AMissingPictureIsDrawnAsAMarkedBoxAndNamed) {
  Box("Picture", Rect(0, 0, 200, 100))->AddComponent<engine::Image>()->SetSprite("pictures/none.png");
  auto surface = Render();
  EXPECT_EQ(PixelAt(surface.get(), 180, 480), FromHex(0xff00ff));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems.begin()->find("pictures/none.png: no such file"), std::string::npos) << *problems.begin();
}

TEST_F(WorldPainterTest, ARawImageShowsItsTextureAsItIs) {
  const std::string picture = TwoColourPicture();
  auto* raw = Box("Raw", Rect(0, 0, 400, 100))->AddComponent<engine::RawImage>();
  raw->SetTexture(picture);
  auto surface = Render();
  EXPECT_TRUE(Near(PixelAt(surface.get(), 100, 480), FromHex(0xff0000)));
  EXPECT_TRUE(Near(PixelAt(surface.get(), 440, 480), FromHex(0x0000ff)));
}

TEST_F(WorldPainterTest, APictureThatIsNoSkinCannotBeDrawnAsACharacter) {
  const std::string picture = TwoColourPicture();
  auto* raw = Box("Raw", Rect(0, 0, 160, 320))->AddComponent<engine::RawImage>();
  raw->SetTexture(picture);
  raw->drawAs = "skin-front";
  auto surface = Render();
  EXPECT_EQ(PixelAt(surface.get(), 200, 400), FromHex(0xff00ff));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems.begin()->find("not a skin texture (40 x 20"), std::string::npos) << *problems.begin();
}

TEST(FittedBoxTest, FitsAPictureWholeAndCentresIt) {
  const render::Box box = render::FittedBox({0, 0, 200, 200}, 40, 20);
  EXPECT_DOUBLE_EQ(box.x, 0);
  EXPECT_DOUBLE_EQ(box.y, 50);
  EXPECT_DOUBLE_EQ(box.w, 200);
  EXPECT_DOUBLE_EQ(box.h, 100);
  const render::Box tall = render::FittedBox({0, 0, 200, 200}, 10, 40);
  EXPECT_DOUBLE_EQ(tall.x, 75);
  EXPECT_DOUBLE_EQ(tall.w, 50);
}

}  // namespace
