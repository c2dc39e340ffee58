#include "content/SetAbout2.h"

void SetAbout2::Describe(engine::TypeBuilder<SetAbout2>& type) {
  type.ref("AboutMode", &SetAbout2::AboutMode, "Text");
}
