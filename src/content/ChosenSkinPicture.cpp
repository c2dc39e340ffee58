#include "content/ChosenSkinPicture.h"

#include <array>
#include <string>

#include "content/SelectMod.h"
#include "content/visibility.h"

void ChosenSkinPicture::OnEnable() {
  const std::array<engine::Image*, 5> pictures{one, one1, one2, one3, one4};
  for (engine::Image* picture : pictures) content::SetShown(picture, false);

  const int skin = SelectMod::SKIN;
  if (skin >= 1 && skin <= 5) content::SetShown(pictures[skin - 1], true);

  engine::log::Info(std::to_string(SelectMod::MOD));
}

void ChosenSkinPicture::Describe(engine::TypeBuilder<ChosenSkinPicture>& type) {
  type.ref("one", &ChosenSkinPicture::one, "Image")
      .ref("one1", &ChosenSkinPicture::one1, "Image")
      .ref("one2", &ChosenSkinPicture::one2, "Image")
      .ref("one3", &ChosenSkinPicture::one3, "Image")
      .ref("one4", &ChosenSkinPicture::one4, "Image");
}
