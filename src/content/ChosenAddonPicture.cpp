#include "content/ChosenAddonPicture.h"

#include <array>

#include "content/SelectMod.h"
#include "content/visibility.h"

void ChosenAddonPicture::OnEnable() {
  const std::array<engine::Image*, 4> pictures{a1024, b1024, c1024, d1024};
  for (engine::Image* picture : pictures) content::SetShown(picture, false);

  const int mod = SelectMod::MOD;
  if (mod >= 1 && mod <= 4) content::SetShown(pictures[mod - 1], true);
}

void ChosenAddonPicture::Describe(engine::TypeBuilder<ChosenAddonPicture>& type) {
  type.ref("a1024", &ChosenAddonPicture::a1024, "Image")
      .ref("b1024", &ChosenAddonPicture::b1024, "Image")
      .ref("c1024", &ChosenAddonPicture::c1024, "Image")
      .ref("d1024", &ChosenAddonPicture::d1024, "Image");
}
