// The component types of this folder, as scenes and scripts name them.
#include "export/PackageCheck.h"
#include "export/SaveSkin.h"
#include "export/down.h"
#include "platform/engine.h"

namespace exporting {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<down>("down");
  registry.Add<SaveSkin>("SaveSkin");
  registry.Add<PackageCheck>("PackageCheck");
}

}  // namespace exporting
