// Screenshots without a window: the host's current frame (the app's screen
// with the stand-ins' overlays over it) rendered by the same drawing code as
// the window, onto an image surface of the canvas's size, and written as a
// PNG file. The scenario runner's `screenshot FILE` command and the README's
// pictures use it.
#pragma once

#include <stdexcept>
#include <string>

#include "desktop/render/cairo_handles.h"

namespace desktop {
class Host;
}

namespace render {

// A screenshot that could not be made: a picture or font is missing, the
// folder of the file does not exist, or the file cannot be written. The
// message names the file and the cause.
class ScreenshotError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Renders the frame at one pixel per canvas unit (540 x 960) to `path`.
// Throws ScreenshotError, also when the system has no fonts for one of the
// app's scripts (the picture would show boxes instead of letters).
void SaveScreenshot(desktop::Host& host, const std::string& path);

// The frame as an image surface of 540 x 960 pixels.
SurfacePtr RenderFrame(desktop::Host& host);

// Writes an image surface as PNG. Throws ScreenshotError.
void WritePng(cairo_surface_t* surface, const std::string& path);

}  // namespace render
