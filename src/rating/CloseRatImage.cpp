#include "rating/CloseRatImage.h"

#include "rating/store_address.h"

void CloseRatImage::CloseRate() {
  if (rat) rat->gameObject()->SetActive(false);
}

void CloseRatImage::Open() { engine::OpenURL(rating::StoreAddress()); }

void CloseRatImage::Describe(engine::TypeBuilder<CloseRatImage>& type) {
  type.ref("rat", &CloseRatImage::rat, "Image")
      .op("CloseRate", &CloseRatImage::CloseRate)
      .op("Open", &CloseRatImage::Open);
}
