#include "desktop/render/start_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "render/pixels.h"
#include "render/test_skin.h"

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
  EXPECT_EQ(render::PicturesNamedIn(scene),
            (std::vector<render::PictureUse>{{"pictures/a.png", false}, {"skin.png", true}}));
}

// Each fault of the skin's file is found from the file alone, without a
// picture being decoded, and named with the scene and the picture.
TEST_F(StartCheckTest, NamesTheSceneAndThePictureThatIsMissingCutOrOfTheWrongSize) {
  const std::string scene = Write("scene.json", kScene);
  Picture("pictures/a.png");
  const fs::path skin = folder / "assets/skin.png";
  render_test::WriteTestSkin(skin.string(), false, false);
  std::string whole;
  {
    std::ifstream in(skin, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  auto bytes = [&skin](std::string text) {
    return [&skin, text] { std::ofstream(skin, std::ios::binary) << text; };
  };
  struct Case {
    const char* label;
    std::function<void()> write;  // makes the skin's file, if any
    const char* problem;
  };
  const std::vector<Case> cases = {
      {"no file", [] {}, "skin.png: no such file"},
      {"not a PNG", bytes("not a png"), "skin.png: cannot be read as a PNG picture"},
      {"cut in the middle", bytes(whole.substr(0, whole.size() / 2)), "skin.png: cannot be read as a PNG picture"},
      {"cut before its end", bytes(whole.substr(0, whole.size() - 12)), "skin.png: cannot be read as a PNG picture"},
      {"a picture of no skin's size", [this] { Picture("skin.png"); }, "skin.png: not a skin texture (4 x 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(skin);
    c.write();
    render::PictureCache pictures((folder / "assets").string());
    const auto problems = render::MissingPictures({scene}, pictures);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(scene + ": " + c.problem, 0), 0u) << problems[0];
  }
  bytes(whole)();
  render::PictureCache pictures((folder / "assets").string());
  EXPECT_EQ(render::MissingPictures({scene}, pictures), std::vector<std::string>{});
  EXPECT_EQ(pictures.decodedCount(), 0u) << "the start check decodes nothing";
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

TEST(TintedCopyTest, MultipliesEveryPixelByTheColourAndItsAlpha) {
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
