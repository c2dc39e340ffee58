// The component types of this folder, as scenes and scripts name them.
#include "platform/engine.h"

namespace ads {

void RegisterTypes(engine::Registry& registry) {
  (void)registry;
}

}  // namespace ads
