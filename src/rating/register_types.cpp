// The component types of this folder, as scenes and scripts name them.
#include "platform/engine.h"
#include "rating/CloseRat.h"
#include "rating/CloseRatImage.h"
#include "rating/OpenPolicy.h"
#include "rating/Rat.h"
#include "rating/Share.h"
#include "rating/Stars.h"
#include "rating/starsactive.h"

namespace rating {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<Rat>("Rat");
  registry.Add<CloseRat>("CloseRat");
  registry.Add<CloseRatImage>("CloseRatImage");
  registry.Add<Stars>("Stars");
  registry.Add<starsactive>("starsactive");
  registry.Add<Share>("Share");
  registry.Add<OpenPolicy>("OpenPolicy");
}

}  // namespace rating
