// Which object a tap at a canvas point reaches, the way a phone's UI does
// it: the topmost graphic under the point that is a raycast target takes
// the tap (whatever is drawn under it gets nothing), and the tap goes to the
// nearest object from that graphic up through its parents that can handle
// it: a button for clicks, a drag handler for drags.
#pragma once

#include <vector>

#include "desktop/render/layout.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace render {

struct Hit {
  // The topmost raycast target under the point; null when there is none.
  engine::GameObject* target = nullptr;
  // The object whose button handles a click there, and that button; the
  // button may not be interactable, in which case a click does nothing.
  engine::GameObject* buttonObject = nullptr;
  engine::Button* button = nullptr;
  // The object whose drag handlers receive a drag that starts there.
  engine::GameObject* dragObject = nullptr;
};

Hit HitTest(const std::vector<engine::GameObject*>& roots, Point point);

// Whether the object carries a component that receives drags.
bool HasDragHandler(const engine::GameObject& object);

}  // namespace render
