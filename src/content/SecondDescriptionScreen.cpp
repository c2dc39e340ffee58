#include "content/SecondDescriptionScreen.h"

void SecondDescriptionScreen::Describe(engine::TypeBuilder<SecondDescriptionScreen>& type) {
  type.ref("AboutMode", &SecondDescriptionScreen::AboutMode, "Text");
}
