#include "rating/CloseRat.h"

#include "rating/store_address.h"

void CloseRat::CloseRate() {
  if (rat) rat->gameObject()->SetActive(false);
  if (grey) grey->gameObject()->SetActive(false);
}

void CloseRat::Open() { engine::OpenURL(rating::StoreAddress()); }

void CloseRat::Describe(engine::TypeBuilder<CloseRat>& type) {
  type.ref("rat", &CloseRat::rat, "Image")
      .ref("grey", &CloseRat::grey, "Image")
      .op("CloseRate", &CloseRat::CloseRate)
      .op("Open", &CloseRat::Open);
}
