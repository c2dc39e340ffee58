#include "content/SetSplashName.h"

#include "content/SelectMod.h"
#include "content/quellmarcorporationjavaedition.h"

void SetSplashName::OnEnable() {
  using Catalogue = quellmarcorporationjavaedition;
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

void SetSplashName::Describe(engine::TypeBuilder<SetSplashName>& type) {
  type.ref("Name", &SetSplashName::Name, "Text");
}
