#include "rating/RatePopupButtons.h"

#include "rating/store_address.h"

void RatePopupButtons::CloseRate() {
  if (rat) rat->gameObject()->SetActive(false);
}

void RatePopupButtons::Open() { engine::OpenURL(rating::StoreAddress()); }

void RatePopupButtons::Describe(engine::TypeBuilder<RatePopupButtons>& type) {
  type.ref("rat", &RatePopupButtons::rat, "Image")
      .op("CloseRate", &RatePopupButtons::CloseRate)
      .op("Open", &RatePopupButtons::Open);
}
