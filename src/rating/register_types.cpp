// The component types of this folder, as scenes and scripts name them.
#include "platform/engine.h"
#include "rating/DimmedRatePopupButtons.h"
#include "rating/FirstRatingStars.h"
#include "rating/OpenPolicy.h"
#include "rating/RatePopupButtons.h"
#include "rating/RatePopupOpener.h"
#include "rating/RatingChangeStars.h"
#include "rating/Share.h"

namespace rating {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<RatePopupOpener>("Rat");
  registry.Add<DimmedRatePopupButtons>("CloseRat");
  registry.Add<RatePopupButtons>("CloseRatImage");
  registry.Add<FirstRatingStars>("Stars");
  registry.Add<RatingChangeStars>("starsactive");
  registry.Add<Share>("Share");
  registry.Add<OpenPolicy>("OpenPolicy");
}

}  // namespace rating
