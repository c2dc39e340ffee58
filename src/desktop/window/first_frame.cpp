#include "desktop/window/first_frame.h"

#include "desktop/render/host_overlays.h"
#include "desktop/window/frame_loop.h"

namespace window {

void DrawWindowFrame(cairo_surface_t* surface, const Viewport& view, render::FrameRenderer& renderer,
                     desktop::Host& host, const render::OverlayScene& overlays, const render::PressedState& pressed) {
  render::ContextPtr cr(cairo_create(surface));
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  cairo_paint(cr.get());
  cairo_translate(cr.get(), view.offsetX, view.offsetY);
  cairo_scale(cr.get(), view.scale, view.scale);
  renderer.Draw(cr.get(), host.runtime().roots(), overlays, pressed);
  cairo_surface_flush(surface);
}

FirstFrame RunFirstFrame(desktop::Host& host, const LoopHooks& hooks, render::PictureCache& pictures, int width,
                         int height) {
  FirstFrame first;
  first.start = ClockOf(hooks)();
  host.runtime().RunFrame(0);
  first.pacer.Ran(0, HasPendingWork(host));

  const render::OverlayScene overlays = render::ComposeOverlays(render::OverlaySourcesOf(host));
  first.redraw.NeedsDraw(host.runtime().screenVersion(), overlays, {});
  first.picture.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(first.picture.get()) != CAIRO_STATUS_SUCCESS) {
    // The window draws it, then.
    first.picture.reset();
    first.redraw.Invalidate();
    return first;
  }
  first.width = width;
  first.height = height;
  // Nothing is on the screen yet: the frame is drawn whole.
  pictures.BeginFrame(0, false);
  render::FrameRenderer renderer(pictures);
  DrawWindowFrame(first.picture.get(), FitCanvas(width, height), renderer, host, overlays, {});
  first.problems = renderer.problems();
  return first;
}

}  // namespace window
