// The component types of this folder, as scenes and scripts name them.
#include "export/AddonExporter.h"
#include "export/HandOffCard.h"
#include "export/PackageCheck.h"
#include "export/SaveSkin.h"
#include "export/ToastQueue.h"
#include "platform/engine.h"

namespace exporting {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<AddonExporter>("down");
  registry.Add<HandOffCard>("HandOffCard");
  registry.Add<SaveSkin>("SaveSkin");
  registry.Add<PackageCheck>("PackageCheck");
  registry.Add<ToastQueue>("ToastQueue");
}

}  // namespace exporting
