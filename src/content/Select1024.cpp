#include "content/Select1024.h"

#include <array>

#include "content/SelectMod.h"
#include "content/visibility.h"

void Select1024::OnEnable() {
  const std::array<engine::Image*, 4> pictures{a1024, b1024, c1024, d1024};
  for (engine::Image* picture : pictures) content::SetShown(picture, false);

  const int mod = SelectMod::MOD;
  if (mod >= 1 && mod <= 4) content::SetShown(pictures[mod - 1], true);
}

void Select1024::Describe(engine::TypeBuilder<Select1024>& type) {
  type.ref("a1024", &Select1024::a1024, "Image")
      .ref("b1024", &Select1024::b1024, "Image")
      .ref("c1024", &Select1024::c1024, "Image")
      .ref("d1024", &Select1024::d1024, "Image");
}
