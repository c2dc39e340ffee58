#include "content/ThirdDescriptionScreen.h"

void ThirdDescriptionScreen::Describe(engine::TypeBuilder<ThirdDescriptionScreen>& type) {
  type.ref("AboutMode", &ThirdDescriptionScreen::AboutMode, "Text");
}
