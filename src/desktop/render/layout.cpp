#include "desktop/render/layout.h"

#include <algorithm>

namespace render {

Box CanvasBox() { return {0, 0, kCanvasWidth, kCanvasHeight}; }

Box ChildBox(const Box& parent, const engine::RectTransform& rect) {
  if (rect.stretch) return parent;
  const double w = std::max(0.0, static_cast<double>(rect.size.x));
  const double h = std::max(0.0, static_cast<double>(rect.size.y));
  const Point centre = parent.Centre();
  const double cx = centre.x + rect.localPosition.x;
  const double cy = centre.y - rect.localPosition.y;
  return {cx - w / 2, cy - h / 2, w, h};
}

Box LayoutOf(const engine::GameObject& object) {
  const Box parent = object.parent() ? LayoutOf(*object.parent()) : CanvasBox();
  return ChildBox(parent, object.rect());
}

}  // namespace render
