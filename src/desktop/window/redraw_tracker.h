// Decides when the window must draw again: when the runtime's screen
// version moved, the overlays over the app changed, the pressed state
// changed, or the window itself asked (shown again, resized). Otherwise
// the last picture stands and nothing is drawn.
#pragma once

#include <cstdint>
#include <optional>

#include "desktop/render/frame_renderer.h"
#include "desktop/render/overlays.h"

namespace window {

class RedrawTracker {
 public:
  // Whether this state differs from the one last drawn; remembers it.
  bool NeedsDraw(std::uint64_t screenVersion, const render::OverlayScene& overlays,
                 const render::PressedState& pressed) {
    const bool changed = invalid_ || screenVersion != version_ || !(overlays == overlays_) || !(pressed == pressed_);
    invalid_ = false;
    version_ = screenVersion;
    overlays_ = overlays;
    pressed_ = pressed;
    return changed;
  }
  // The window's picture was lost (exposed, resized).
  void Invalidate() { invalid_ = true; }

 private:
  bool invalid_ = true;
  std::uint64_t version_ = 0;
  render::OverlayScene overlays_;
  render::PressedState pressed_;
};

}  // namespace window
