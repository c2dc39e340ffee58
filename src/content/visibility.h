// Showing and hiding the screen objects that the binders reference. A
// binder's reference that the scene left unset is skipped, so that a screen
// with fewer pictures than the binder knows about still works.
#pragma once

#include "platform/engine.h"

namespace content {

inline void SetShown(const engine::Component* element, bool shown) {
  if (element && element->gameObject()) element->gameObject()->SetActive(shown);
}

}  // namespace content
