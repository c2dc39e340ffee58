#include "desktop/window/input_mapper.h"

#include <cmath>

#include "desktop/render/hit_test.h"

namespace window {

InputMapper::InputMapper(engine::Runtime& runtime, render::OverlaySources overlays,
                         std::function<void(const std::string&)> copyText)
    : runtime_(runtime), overlays_(std::move(overlays)), copyText_(std::move(copyText)) {}

InputMapper::Held InputMapper::Hold(engine::GameObject* object) {
  Held held;
  if (object) {
    held.object = object;
    held.token = object->lifeToken();
  }
  return held;
}

void InputMapper::Reset() {
  down_ = false;
  inside_ = false;
  overlayPressed_.reset();
  button_ = {};
  dragTarget_ = {};
  dragging_ = false;
}

engine::PointerEventData InputMapper::EventAt(render::Point point, render::Point previous) const {
  // The app sees screen positions from the bottom left with y up.
  engine::PointerEventData event;
  event.position = {static_cast<float>(point.x), static_cast<float>(render::kCanvasHeight - point.y)};
  event.delta = {static_cast<float>(point.x - previous.x), static_cast<float>(previous.y - point.y)};
  return event;
}

void InputMapper::PointerDown(render::Point point) {
  Reset();
  down_ = true;
  downAt_ = lastAt_ = point;
  inside_ = true;
  const render::OverlayScene scene = render::ComposeOverlays(overlays_);
  const render::OverlayHitResult overlayHit = render::OverlayHit(scene, point);
  if (overlayHit.action) {
    overlayPressed_ = overlayHit.action;
    for (const auto& button : scene.buttons) {
      if (button.action == *overlayHit.action) overlayBox_ = button.box;
    }
    return;
  }
  if (overlayHit.blocked) return;
  const render::Hit hit = render::HitTest(runtime_.roots(), point);
  if (hit.button && hit.button->interactable) button_ = Hold(hit.buttonObject);
  dragTarget_ = Hold(hit.dragObject);
}

void InputMapper::PointerMove(render::Point point) {
  if (!down_) return;
  const render::Point previous = lastAt_;
  lastAt_ = point;
  if (overlayPressed_) {
    inside_ = overlayBox_.Contains(point);
    return;
  }
  if (engine::GameObject* object = button_.get()) inside_ = render::LayoutOf(*object).Contains(point);
  engine::GameObject* target = dragTarget_.get();
  if (!target) return;
  if (!dragging_) {
    if (std::hypot(point.x - downAt_.x, point.y - downAt_.y) < kDragThreshold) return;
    // A drag that starts ends the press: the finger is scrolling, not
    // tapping.
    dragging_ = true;
    button_ = {};
    runtime_.BeginDrag(target, EventAt(point, downAt_));
    return;
  }
  runtime_.Drag(target, EventAt(point, previous));
}

void InputMapper::PointerUp(render::Point point) {
  if (!down_) return;
  PointerMove(point);
  const std::optional<render::OverlayAction> overlayAction = overlayPressed_;
  engine::GameObject* pressedObject = button_.get();
  const bool dragging = dragging_;
  Reset();
  if (overlayAction) {
    if (overlayBox_.Contains(point)) {
      render::PerformOverlayAction(overlays_, render::ComposeOverlays(overlays_), *overlayAction, copyText_);
    }
    return;
  }
  if (!pressedObject || dragging || !pressedObject->activeInHierarchy()) return;
  // The click goes to the button only when the finger comes up over the
  // same button, and nothing has come over it in the meantime.
  if (render::ComposeOverlays(overlays_).modal()) return;
  const render::Hit hit = render::HitTest(runtime_.roots(), point);
  if (hit.buttonObject != pressedObject || !hit.button || !hit.button->interactable) return;
  hit.button->Click();
}

void InputMapper::PointerCancel() { Reset(); }

void InputMapper::BackKey() {
  const render::OverlayScene scene = render::ComposeOverlays(overlays_);
  if (scene.ad != render::FullScreenAd::None) {
    if (scene.closeAvailable) render::PerformOverlayAction(overlays_, scene, render::OverlayAction::AdClose, copyText_);
    return;
  }
  if (scene.consent != render::ConsentForm::None) return;  // the form must be answered
  if (scene.share.shown) {
    render::PerformOverlayAction(overlays_, scene, render::OverlayAction::ShareClose, copyText_);
    return;
  }
  runtime_.PressKey(engine::input::Key::Escape);
}

render::PressedState InputMapper::pressed() const {
  render::PressedState state;
  if (!down_ || !inside_) return state;
  if (overlayPressed_) {
    state.overlay = overlayPressed_;
  } else if (engine::GameObject* object = button_.get(); object && object->activeInHierarchy()) {
    state.button = object;
  }
  return state;
}

}  // namespace window
