#include "app/register_types.h"

#include "app/LocalizedLabel.h"
#include "app/RightToLeftLayout.h"

namespace startup { void RegisterTypes(engine::Registry& registry); }
namespace content { void RegisterTypes(engine::Registry& registry); }
namespace exporting { void RegisterTypes(engine::Registry& registry); }
namespace ads { void RegisterTypes(engine::Registry& registry); }
namespace rating { void RegisterTypes(engine::Registry& registry); }

namespace app {

void RegisterTypes(engine::Registry& registry) {
  // Adding the types twice would only replace them; the guard keeps the
  // registry's type table stable for the process.
  if (registry.Find("Controller")) return;
  content::RegisterTypes(registry);
  ads::RegisterTypes(registry);
  exporting::RegisterTypes(registry);
  startup::RegisterTypes(registry);
  rating::RegisterTypes(registry);
  registry.Add<LocalizedLabel>("LocalizedLabel");
  registry.Add<RightToLeftLayout>("RightToLeftLayout");
}

}  // namespace app
