// The loop's first frame run ahead of the window, on the thread that starts
// the app: one frame of the app at the loop's time 0, drawn as the window
// of that size shows it, with the loop's state to go on from.
#include "desktop/window/first_frame.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "desktop/host/host.h"
#include "desktop/render/host_overlays.h"
#include "desktop/render/screenshot.h"

namespace {

namespace fs = std::filesystem;

class FirstFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("first_frame_test_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "assets/pictures");
    cairo_surface_t* dot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    cairo_t* cr = cairo_create(dot);
    cairo_set_source_rgb(cr, 0.9, 0.5, 0.1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(dot, (folder / "assets/pictures/dot.png").c_str());
    cairo_surface_destroy(dot);

    desktop::HostOptions options;
    options.assetsDir = (folder / "assets").string();
    options.scenesDir = (fs::path(ADDONS_SOURCE_DIR) / "tests/window/scenes").string();
    options.dataDir = (folder / "data").string();
    options.picturesDir = (folder / "gallery").string();
    options.launchPrograms = false;
    host = std::make_unique<desktop::Host>(std::move(options));
    host->Start();
  }
  void TearDown() override {
    host.reset();
    fs::remove_all(folder);
  }

  fs::path folder;
  std::unique_ptr<desktop::Host> host;
};

TEST_F(FirstFrameTest, RunsOneFrameAndDrawsItAsTheWindowWould) {
  window::LoopHooks hooks;
  hooks.nowMicros = [] { return std::int64_t{5'000'000}; };
  render::PictureCache pictures((folder / "assets").string());
  const std::uint64_t before = host->runtime().frameIndex();
  window::FirstFrame first = window::RunFirstFrame(*host, hooks, pictures, 540, 960);

  EXPECT_EQ(host->runtime().frameIndex(), before + 1);
  EXPECT_EQ(first.start, 5'000'000) << "the loop's time 0";
  EXPECT_FALSE(first.pacer.Due(0)) << "the next frame is not due at once";
  EXPECT_FALSE(first.redraw.NeedsDraw(host->runtime().screenVersion(),
                                      render::ComposeOverlays(render::OverlaySourcesOf(*host)), {}))
      << "the picture shows the state after the frame";
  EXPECT_TRUE(first.problems.empty());

  ASSERT_NE(first.picture, nullptr);
  ASSERT_EQ(first.width, 540);
  ASSERT_EQ(first.height, 960);
  // At one pixel per unit the window's picture is the screenshot's.
  render::SurfacePtr expected = render::RenderFrame(*host);
  const int stride = cairo_image_surface_get_stride(expected.get());
  ASSERT_EQ(cairo_image_surface_get_stride(first.picture.get()), stride);
  EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(first.picture.get()), cairo_image_surface_get_data(expected.get()),
                        static_cast<std::size_t>(stride) * 960),
            0);
}

}  // namespace
