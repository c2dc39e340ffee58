// A button's click: the bindings a scene gave it, each guarded like every
// other call into app code, so that a throwing operation neither skips the
// bindings after it nor reaches the window's event loop.
#include <string>

#include "engine/world.h"
#include "platform/engine/ui.h"

namespace engine {

void Button::Click() {
  // A copy: a binding may change the button's bindings.
  const auto bindings = bindings_;
  for (const Binding& binding : bindings) {
    const std::string what = "Button binding " + binding.description;
    detail::GuardedCall(this, what.c_str(), binding.call);
  }
}

}  // namespace engine
