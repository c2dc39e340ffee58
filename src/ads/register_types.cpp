// The component types of this folder, as scenes and scripts name them.
#include "ads/AdController.h"
#include "ads/AnalyticsService.h"
#include "ads/ConsentService.h"
#include "platform/engine.h"

namespace ads {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<AdController>("ISController");
  registry.Add<ConsentService>("GDPRService");
  registry.Add<AnalyticsService>("AnalyticsService");
}

}  // namespace ads
