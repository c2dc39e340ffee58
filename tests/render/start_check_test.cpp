#include "desktop/render/start_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "render/pixels.h"

namespace {

namespace fs = std::filesystem;

class StartCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("start_check_test_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "assets/pictures");
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = folder / name;
    std::ofstream(path) << text;
    return path.string();
  }
  void Picture(const std::string& name) {
    render_test::WritePicture((folder / "assets" / name).string(), 4, 4, [](cairo_t* cr) { cairo_paint(cr); });
  }

  fs::path folder;
};

const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Image", "fields": {"sprite": "pictures/a.png"}}],
   "children": [
     {"name": "Skin", "components": [{"type": "RawImage", "fields": {"texture": "skin.png", "drawAs": "skin-front"}}]},
     {"name": "Again", "components": [{"type": "Image", "fields": {"sprite": "pictures/a.png"}}]},
     {"name": "Plain", "components": [{"type": "Image", "fields": {"color": "#ffffff", "sprite": ""}}]}
   ]}]})";

TEST_F(StartCheckTest, FindsEveryPictureASceneNamesOnce) {
  const std::string scene = Write("scene.json", kScene);
  EXPECT_EQ(render::PicturesNamedIn(scene), (std::vector<std::string>{"pictures/a.png", "skin.png"}));
}

TEST_F(StartCheckTest, NamesTheSceneAndThePictureThatIsMissingOrBroken) {
  const std::string scene = Write("scene.json", kScene);
  Picture("pictures/a.png");
  std::ofstream(folder / "assets/skin.png") << "not a png";
  render::PictureCache pictures((folder / "assets").string());
  const auto problems = render::MissingPictures({scene}, pictures);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].rfind(scene + ": skin.png: cannot be read as a PNG picture", 0), 0u) << problems[0];

  fs::remove(folder / "assets/skin.png");
  render::PictureCache fresh((folder / "assets").string());
  const auto missing = render::MissingPictures({scene}, fresh);
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].rfind(scene + ": skin.png: no such file", 0), 0u) << missing[0];
}

TEST_F(StartCheckTest, AnUnreadableSceneFileIsAProblemToo) {
  const std::string broken = Write("broken.json", "{ not json");
  render::PictureCache pictures((folder / "assets").string());
  const auto problems = render::MissingPictures({broken, (folder / "none.json").string()}, pictures);
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find("broken.json: not a scene file"), std::string::npos) << problems[0];
  EXPECT_NE(problems[1].find("none.json: cannot be read"), std::string::npos) << problems[1];
}

TEST_F(StartCheckTest, TheSystemHasFontsForEveryScriptOfTheApp) {
  // The build's set-up installs them; a machine without them fails here
  // with the same message the player prints at start.
  EXPECT_EQ(render::MissingFonts(), std::vector<std::string>{});
}

TEST(PictureCacheTest, TintMultipliesEveryPixelByTheColourAndItsAlpha) {
  render::SurfacePtr source = render_test::NewSurface(2, 1);
  {
    render::ContextPtr cr(cairo_create(source.get()));
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_rectangle(cr.get(), 0, 0, 1, 1);
    cairo_fill(cr.get());
    cairo_set_source_rgb(cr.get(), 0.5, 1, 0);
    cairo_rectangle(cr.get(), 1, 0, 1, 1);
    cairo_fill(cr.get());
  }
  render::SurfacePtr tinted = render::TintedCopy(source.get(), {1, 0.5f, 0, 0.5f});
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(tinted.get(), 0, 0), {255, 128, 0, 128}, 2))
      << render_test::PixelAt(tinted.get(), 0, 0);
  EXPECT_TRUE(render_test::Near(render_test::PixelAt(tinted.get(), 1, 0), {128, 128, 0, 128}, 2))
      << render_test::PixelAt(tinted.get(), 1, 0);
}

}  // namespace
