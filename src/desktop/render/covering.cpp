#include "desktop/render/covering.h"

#include "desktop/render/draw_order.h"
#include "desktop/render/world_painter.h"
#include "platform/engine/ui.h"

namespace render {

namespace {
bool Overlap(const Box& a, const Box& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Inside(const engine::GameObject& object, const engine::GameObject& ancestor) {
  for (const engine::GameObject* at = &object; at; at = at->parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

// Whether the object, drawn in `box`, paints over part of `target` with
// some opacity.
bool PaintsOver(const engine::GameObject& object, const Box& box, const Box& target) {
  for (const auto& component : object.components()) {
    if (auto* image = dynamic_cast<const engine::Image*>(component.get())) {
      if (image->color().a > 0 &&
          Overlap(FilledPart(box, image->fillMethod, image->fillOrigin, image->fillAmount()), target)) {
        return true;
      }
    } else if (auto* raw = dynamic_cast<const engine::RawImage*>(component.get())) {
      if (raw->color().a > 0 && Overlap(box, target)) return true;
    }
  }
  return false;
}
}  // namespace

const engine::GameObject* DrawnOver(const std::vector<engine::GameObject*>& roots, const engine::GameObject& object) {
  bool reached = false;
  Box target;
  const engine::GameObject* over = nullptr;
  VisitInDrawOrder(roots, [&](engine::GameObject& drawn, const Box& box) {
    if (over) return;
    if (&drawn == &object) {
      reached = true;
      target = box;
      return;
    }
    if (reached && !Inside(drawn, object) && PaintsOver(drawn, box, target)) over = &drawn;
  });
  return over;
}

}  // namespace render
