// The component types of this folder, as scenes and scripts name them.
#include "ads/AnalyticsService.h"
#include "ads/GDPRService.h"
#include "ads/ISController.h"
#include "platform/engine.h"

namespace ads {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<ISController>("ISController");
  registry.Add<GDPRService>("GDPRService");
  registry.Add<AnalyticsService>("AnalyticsService");
}

}  // namespace ads
