// The mouse as the finger and Escape as the back key. Pointer events come
// in canvas units (origin at the top left, y down) and are turned into what
// a phone's UI makes of a finger: a press and release on the same button is
// one click, calling its bindings once; a press on a graphic whose object
// (or a parent) receives drags becomes a drag once the finger has moved far
// enough, and then no click follows; a press on nothing, on an inactive or
// non-interactable button, or on a button covered by another raycast target
// does nothing. While an overlay of the stand-ins is up it takes the
// pointer instead of the app.
//
// The back key closes the share sheet, and closes a full-screen ad whose
// close button shows, as Android's back does over those; with nothing in
// the way it reaches the app (Runtime::PressKey).
//
// Objects are held through their life tokens, so an object destroyed
// between the press and the release (a scene load) is simply let go.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/render/frame_renderer.h"
#include "desktop/render/layout.h"
#include "desktop/render/overlays.h"
#include "engine/runtime.h"

namespace window {

class InputMapper {
 public:
  // How far (in canvas units) the finger moves before a press becomes a
  // drag, as on a phone.
  static constexpr double kDragThreshold = 10;

  InputMapper(engine::Runtime& runtime, render::OverlaySources overlays,
              std::function<void(const std::string&)> copyText);

  void PointerDown(render::Point point);
  void PointerMove(render::Point point);
  void PointerUp(render::Point point);
  // The pointer left the window or the window lost the focus.
  void PointerCancel();
  void BackKey();

  // What is held down now, for drawing the pressed state.
  render::PressedState pressed() const;
  const render::OverlaySources& overlays() const { return overlays_; }

 private:
  struct Held {
    engine::GameObject* object = nullptr;
    std::weak_ptr<void> token;
    engine::GameObject* get() const { return token.expired() ? nullptr : object; }
  };
  static Held Hold(engine::GameObject* object);
  engine::PointerEventData EventAt(render::Point point, render::Point previous) const;
  void Reset();

  engine::Runtime& runtime_;
  render::OverlaySources overlays_;
  std::function<void(const std::string&)> copyText_;

  bool down_ = false;
  render::Point downAt_;
  render::Point lastAt_;
  bool inside_ = false;  // the pointer is still over what it pressed
  std::optional<render::OverlayAction> overlayPressed_;
  render::Box overlayBox_;
  Held button_;
  Held dragTarget_;
  bool dragging_ = false;
};

}  // namespace window
