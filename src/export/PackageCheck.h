// The package check of the hand-off screen: looks at the copy of the chosen
// add-on that the hand-off saved in the data folder and says, in the
// device's language, whether it is a whole add-on package (it opens as an
// archive and every pack in it has a readable manifest), or that there is
// nothing to check yet.
#pragma once

#include "platform/engine.h"

class PackageCheck : public engine::Component {
 public:
  engine::Text* result = nullptr;  // where the verdict is written

  // Checks the package of the add-on that SelectMod.MOD names.
  void Check();

  static void Describe(engine::TypeBuilder<PackageCheck>& type);

 private:
  void Say(const std::string& message);
};
