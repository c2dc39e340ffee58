#include "desktop/render/screenshot.h"

#include <cairo.h>

#include "desktop/host/host.h"
#include "desktop/render/cairo_handles.h"
#include "desktop/render/frame_renderer.h"
#include "desktop/render/host_overlays.h"
#include "desktop/render/start_check.h"

namespace render {

SurfacePtr RenderFrame(desktop::Host& host) {
  FrameRenderer renderer(host.runtime().options().assetsPath);
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(kCanvasWidth),
                                                static_cast<int>(kCanvasHeight)));
  ContextPtr cr(cairo_create(surface.get()));
  renderer.Draw(cr.get(), host.runtime().roots(), ComposeOverlays(OverlaySourcesOf(host)), {});
  cairo_surface_flush(surface.get());
  return surface;
}

void WritePng(cairo_surface_t* surface, const std::string& path) {
  const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    throw ScreenshotError("screenshot " + path + ": cannot be written: " + cairo_status_to_string(status));
  }
}

void SaveScreenshot(desktop::Host& host, const std::string& path) {
  // The fonts do not change while the player runs: checked once.
  static const std::vector<std::string> missingFonts = MissingFonts();
  if (!missingFonts.empty()) throw ScreenshotError("screenshot " + path + ": " + missingFonts.front());
  SurfacePtr frame = RenderFrame(host);
  WritePng(frame.get(), path);
}

}  // namespace render
