// The window's picture of the app (black bars, then the frame in its
// viewport), and the loop's first frame run ahead of the window: while SDL
// opens the window, the thread that starts the app runs the app's first
// frame and draws it at the size the window will have, so that the window
// has only to put it on the screen once it is open. The loop goes on from
// there on the window's thread (RunWindowed).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <set>
#include <string>

#include "desktop/host/host.h"
#include "desktop/render/cairo_handles.h"
#include "desktop/render/frame_renderer.h"
#include "desktop/render/picture_cache.h"
#include "desktop/window/frame_pacer.h"
#include "desktop/window/redraw_tracker.h"
#include "desktop/window/viewport.h"
#include "desktop/window/window.h"

namespace window {

// Draws the app with its overlays on `surface` (a picture of the window's
// output), the canvas placed by `view`.
void DrawWindowFrame(cairo_surface_t* surface, const Viewport& view, render::FrameRenderer& renderer,
                     desktop::Host& host, const render::OverlayScene& overlays, const render::PressedState& pressed);

// The loop's state after its first frame.
struct FirstFrame {
  // The loop's clock when the frame ran: the loop's time 0.
  std::int64_t start = 0;
  FramePacer pacer;
  // Holds what the picture shows.
  RedrawTracker redraw;
  // The frame as a window of this size shows it.
  render::SurfacePtr picture;
  int width = 0;
  int height = 0;
  // The pictures it could not draw, with the reasons.
  std::set<std::string> problems;
};

// Runs the app's first frame at time 0 on the hooks' clock and draws it as
// a window of `width` x `height` output pixels shows it.
FirstFrame RunFirstFrame(desktop::Host& host, const LoopHooks& hooks, render::PictureCache& pictures, int width,
                         int height);

}  // namespace window
