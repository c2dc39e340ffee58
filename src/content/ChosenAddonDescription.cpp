#include "content/ChosenAddonDescription.h"

#include <array>
#include <string>

#include "content/Catalogue.h"
#include "content/SelectMod.h"
#include "content/language.h"
#include "content/visibility.h"

namespace {


// The description of add-on N (1 to 4) in each language, read from the
// catalogue when it is chosen.
content::LocalizedText Description(int mod) {
  switch (mod) {
    case 1:
      return {Catalogue::AboutModeEN1, Catalogue::AboutModeRU1, Catalogue::AboutModeSpanish1,
              Catalogue::AboutModePortuguese1, Catalogue::AboutModeArabic1};
    case 2:
      return {Catalogue::AboutModeEN2, Catalogue::AboutModeRU2, Catalogue::AboutModeSpanish2,
              Catalogue::AboutModePortuguese2, Catalogue::AboutModeArabic2};
    case 3:
      return {Catalogue::AboutModeEN3, Catalogue::AboutModeRU3, Catalogue::AboutModeSpanish3,
              Catalogue::AboutModePortuguese3, Catalogue::AboutModeArabic3};
    default:
      return {Catalogue::AboutModeEN4, Catalogue::AboutModeRU4, Catalogue::AboutModeSpanish4,
              Catalogue::AboutModePortuguese4, Catalogue::AboutModeArabic4};
  }
}

}  // namespace

void ChosenAddonDescription::OnEnable() {
  const int mod = SelectMod::MOD;
  if (mod < 1 || mod > 4) return;

  const std::array<engine::Image*, 4> badges{a1, a2, a3, a4};
  for (int n = 1; n <= 4; ++n) content::SetShown(badges[n - 1], n == mod);

  if (AboutMode) AboutMode->SetText(std::string(content::Choose(Description(mod))));
}

void ChosenAddonDescription::Describe(engine::TypeBuilder<ChosenAddonDescription>& type) {
  type.ref("AboutMode", &ChosenAddonDescription::AboutMode, "Text")
      .ref("a1", &ChosenAddonDescription::a1, "Image")
      .ref("a2", &ChosenAddonDescription::a2, "Image")
      .ref("a3", &ChosenAddonDescription::a3, "Image")
      .ref("a4", &ChosenAddonDescription::a4, "Image");
}
