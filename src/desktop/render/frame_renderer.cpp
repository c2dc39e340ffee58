#include "desktop/render/frame_renderer.h"

namespace render {

FrameRenderer::FrameRenderer(std::string assetsDir)
    : ownPictures_(std::make_unique<PictureCache>(std::move(assetsDir))), pictures_(*ownPictures_), world_(pictures_) {}

FrameRenderer::FrameRenderer(PictureCache& pictures) : pictures_(pictures), world_(pictures_) {}

void FrameRenderer::Draw(cairo_t* cr, const std::vector<engine::GameObject*>& roots, const OverlayScene& overlays,
                         const PressedState& pressed) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, kCanvasWidth, kCanvasHeight);
  cairo_clip(cr);
  // Whatever the scenes leave uncovered is black, as on a phone.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  world_.Draw(cr, roots, pressed.button);
  DrawOverlays(cr, overlays, pressed.overlay);
  cairo_restore(cr);
}

}  // namespace render
