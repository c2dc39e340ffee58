#include "content/AddonListNames.h"

#include <string>

#include "content/Catalogue.h"

namespace {

void Rename(engine::Text* label, const std::string& nameSwitch, const std::string& name) {
  if (label && nameSwitch == "1") label->SetText(name);
}

}  // namespace

void AddonListNames::Start() {
  Rename(Name1, Catalogue::ModName1, Catalogue::ModName1EN);
  Rename(Name2, Catalogue::ModName2, Catalogue::ModName2EN);
  Rename(Name3, Catalogue::ModName3, Catalogue::ModName3EN);
  Rename(Name4, Catalogue::ModName4, Catalogue::ModName4EN);
}

void AddonListNames::Describe(engine::TypeBuilder<AddonListNames>& type) {
  type.ref("Name1", &AddonListNames::Name1, "Text")
      .ref("Name2", &AddonListNames::Name2, "Text")
      .ref("Name3", &AddonListNames::Name3, "Text")
      .ref("Name4", &AddonListNames::Name4, "Text");
}
