#include "content/SetSelectModName.h"

#include <string>

#include "content/quellmarcorporationjavaedition.h"

namespace {

void Rename(engine::Text* label, const std::string& nameSwitch, const std::string& name) {
  if (label && nameSwitch == "1") label->SetText(name);
}

}  // namespace

void SetSelectModName::Start() {
  using Catalogue = quellmarcorporationjavaedition;
  Rename(Name1, Catalogue::ModName1, Catalogue::ModName1EN);
  Rename(Name2, Catalogue::ModName2, Catalogue::ModName2EN);
  Rename(Name3, Catalogue::ModName3, Catalogue::ModName3EN);
  Rename(Name4, Catalogue::ModName4, Catalogue::ModName4EN);
}

void SetSelectModName::Describe(engine::TypeBuilder<SetSelectModName>& type) {
  type.ref("Name1", &SetSelectModName::Name1, "Text")
      .ref("Name2", &SetSelectModName::Name2, "Text")
      .ref("Name3", &SetSelectModName::Name3, "Text")
      .ref("Name4", &SetSelectModName::Name4, "Text");
}
