#include "content/SetAbout3.h"

void SetAbout3::Describe(engine::TypeBuilder<SetAbout3>& type) {
  type.ref("AboutMode", &SetAbout3::AboutMode, "Text");
}
