// One frame of the player as a person sees it: the app's screen, then the
// stand-ins' overlays over it, on a canvas of 540 x 960 units. The window
// draws it scaled into its texture and screenshots draw it at one pixel per
// unit; both go through Draw, so a screenshot is exactly what the window
// shows.
#pragma once

#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/render/overlays.h"
#include "desktop/render/picture_cache.h"
#include "desktop/render/world_painter.h"
#include "platform/engine/object.h"

namespace render {

// What the pointer holds down, drawn in the pressed state.
struct PressedState {
  const engine::GameObject* button = nullptr;
  std::optional<OverlayAction> overlay;
  friend bool operator==(const PressedState&, const PressedState&) = default;
};

class FrameRenderer {
 public:
  // Draws with pictures of its own, read from the assets folder.
  explicit FrameRenderer(std::string assetsDir);
  // Draws with pictures decoded already (by the start check), which must
  // outlive the renderer.
  explicit FrameRenderer(PictureCache& pictures);

  PictureCache& pictures() { return pictures_; }
  // Every picture that could not be drawn so far, with the reason.
  const std::set<std::string>& problems() const { return world_.problems(); }

  // Draws on `cr`, whose user space is the canvas (the caller scales).
  void Draw(cairo_t* cr, const std::vector<engine::GameObject*>& roots, const OverlayScene& overlays,
            const PressedState& pressed);

 private:
  std::unique_ptr<PictureCache> ownPictures_;
  PictureCache& pictures_;
  WorldPainter world_;
};

}  // namespace render
