#include "desktop/render/draw_order.h"

namespace render {

namespace {
void Visit(engine::GameObject& object, const Box& parent, const DrawVisitor& visit) {
  if (!object.activeSelf() || object.destroyPending()) return;
  const Box box = ChildBox(parent, object.rect());
  visit(object, box);
  for (const auto& child : object.children()) Visit(*child, box, visit);
}
}  // namespace

void VisitInDrawOrder(const std::vector<engine::GameObject*>& roots, const DrawVisitor& visit) {
  const Box canvas = CanvasBox();
  for (engine::GameObject* root : roots) {
    if (root) Visit(*root, canvas, visit);
  }
}

}  // namespace render
