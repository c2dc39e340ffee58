#include "desktop/render/hit_test.h"

#include "desktop/render/draw_order.h"
#include "platform/engine/component.h"

namespace render {

bool HasDragHandler(const engine::GameObject& object) {
  for (const auto& component : object.components()) {
    if (dynamic_cast<const engine::DragHandler*>(component.get())) return true;
  }
  return false;
}

namespace {
bool IsRaycastTarget(const engine::GameObject& object) {
  for (const auto& component : object.components()) {
    if (auto* graphic = dynamic_cast<const engine::Graphic*>(component.get()); graphic && graphic->raycastTarget) {
      return true;
    }
  }
  return false;
}
}  // namespace

Hit HitTest(const std::vector<engine::GameObject*>& roots, Point point) {
  Hit hit;
  // The last target in draw order is the one drawn on top.
  VisitInDrawOrder(roots, [&](engine::GameObject& object, const Box& box) {
    if (box.Contains(point) && IsRaycastTarget(object)) hit.target = &object;
  });
  for (engine::GameObject* at = hit.target; at; at = at->parent()) {
    if (!hit.button) {
      if (auto* button = at->GetComponent<engine::Button>()) {
        hit.button = button;
        hit.buttonObject = at;
      }
    }
    if (!hit.dragObject && HasDragHandler(*at)) hit.dragObject = at;
  }
  return hit;
}

}  // namespace render
