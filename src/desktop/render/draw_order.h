// The order in which the screen is drawn: the roots in the world's order,
// each object before its children, children in their order, so that a child
// covers its parent and a later sibling covers an earlier one. Only objects
// that are active (and not about to be destroyed) take part, and with them
// their whole subtree's visibility. Hit testing walks the same order, so the
// graphic that is drawn on top is the one that takes a tap.
#pragma once

#include <functional>
#include <vector>

#include "desktop/render/layout.h"
#include "platform/engine/object.h"

namespace render {

using DrawVisitor = std::function<void(engine::GameObject& object, const Box& box)>;

void VisitInDrawOrder(const std::vector<engine::GameObject*>& roots, const DrawVisitor& visit);

}  // namespace render
