// The component types of this folder, as scenes and scripts name them.
#include "platform/engine.h"

namespace rating {

void RegisterTypes(engine::Registry& registry) {
  (void)registry;
}

}  // namespace rating
