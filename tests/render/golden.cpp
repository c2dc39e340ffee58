#include "render/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "desktop/render/cairo_handles.h"
#include "desktop/render/screenshot.h"
#include "render/pixels.h"

namespace render_test {

namespace {
namespace fs = std::filesystem;
constexpr int kChannelTolerance = 48;
constexpr double kDifferingShare = 0.004;
}  // namespace

void ExpectLooksLikeGolden(cairo_surface_t* frame, const std::string& name) {
  const fs::path golden = fs::path(ADDONS_SOURCE_DIR) / "tests/render/golden" / (name + ".png");
  const char* update = std::getenv("ADDONS_UPDATE_GOLDENS");
  if (update && std::string(update) == "1") {
    render::WritePng(frame, golden.string());
    GTEST_SKIP() << "wrote " << golden;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden << " is missing; run with ADDONS_UPDATE_GOLDENS=1 to make it";
  render::SurfacePtr stored(cairo_image_surface_create_from_png(golden.c_str()));
  ASSERT_EQ(cairo_surface_status(stored.get()), CAIRO_STATUS_SUCCESS) << golden;
  const int width = cairo_image_surface_get_width(frame);
  const int height = cairo_image_surface_get_height(frame);
  ASSERT_EQ(cairo_image_surface_get_width(stored.get()), width);
  ASSERT_EQ(cairo_image_surface_get_height(stored.get()), height);
  int differing = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!Near(PixelAt(frame, x, y), PixelAt(stored.get(), x, y), kChannelTolerance)) ++differing;
    }
  }
  const fs::path actual = fs::temp_directory_path() / (name + ".actual.png");
  if (differing > kDifferingShare * width * height) render::WritePng(frame, actual.string());
  EXPECT_LE(differing, kDifferingShare * width * height)
      << name << ": " << differing << " pixels differ from " << golden << "; the frame is in " << actual;
}

}  // namespace render_test
