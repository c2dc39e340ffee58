#include "content/SetSkinImage.h"

#include <array>
#include <string>

#include "content/SelectMod.h"
#include "content/visibility.h"

void SetSkinImage::OnEnable() {
  const std::array<engine::Image*, 5> pictures{one, one1, one2, one3, one4};
  for (engine::Image* picture : pictures) content::SetShown(picture, false);

  const int skin = SelectMod::SKIN;
  if (skin >= 1 && skin <= 5) content::SetShown(pictures[skin - 1], true);

  engine::log::Info(std::to_string(SelectMod::MOD));
}

void SetSkinImage::Describe(engine::TypeBuilder<SetSkinImage>& type) {
  type.ref("one", &SetSkinImage::one, "Image")
      .ref("one1", &SetSkinImage::one1, "Image")
      .ref("one2", &SetSkinImage::one2, "Image")
      .ref("one3", &SetSkinImage::one3, "Image")
      .ref("one4", &SetSkinImage::one4, "Image");
}
