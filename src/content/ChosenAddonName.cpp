#include "content/ChosenAddonName.h"

#include "content/Catalogue.h"
#include "content/SelectMod.h"

void ChosenAddonName::OnEnable() {
  if (!Name) return;
  switch (SelectMod::MOD) {
    case 1:
      Name->SetText(Catalogue::ModName1EN);
      break;
    case 2:
      Name->SetText(Catalogue::ModName2EN);
      break;
    case 3:
      Name->SetText(Catalogue::ModName3EN);
      break;
    case 4:
      Name->SetText(Catalogue::ModName4EN);
      break;
    default:
      break;
  }
}

void ChosenAddonName::Describe(engine::TypeBuilder<ChosenAddonName>& type) {
  type.ref("Name", &ChosenAddonName::Name, "Text");
}
