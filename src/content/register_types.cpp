// The component types of this folder, as scenes and scripts name them.
#include "content/AddonInstallScreen.h"
#include "content/AddonListNames.h"
#include "content/Catalogue.h"
#include "content/ChosenAddonDescription.h"
#include "content/ChosenAddonInstalledState.h"
#include "content/ChosenAddonName.h"
#include "content/ChosenAddonPicture.h"
#include "content/ChosenAddonScreenshots.h"
#include "content/ChosenSkinPicture.h"
#include "content/CombatBehaviorPackInstallScreen.h"
#include "content/CombatResourcePackInstallScreen.h"
#include "content/PlainInstallScreen.h"
#include "content/ScrollImage.h"
#include "content/SecondDescriptionScreen.h"
#include "content/SelectMod.h"
#include "content/ThemeColors.h"
#include "content/ThirdDescriptionScreen.h"
#include "platform/engine.h"

namespace content {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<Catalogue>("quellmarcorporationjavaedition");
  registry.Add<SelectMod>("SelectMod");
  registry.Add<ThemeColors>("SetGameName");
  registry.Add<AddonListNames>("SetSelectModName");
  registry.Add<ChosenAddonName>("SetSplashName");
  registry.Add<ChosenAddonDescription>("SetAbout1");
  registry.Add<SecondDescriptionScreen>("SetAbout2");
  registry.Add<ThirdDescriptionScreen>("SetAbout3");
  registry.Add<ChosenAddonScreenshots>("SetScreen");
  registry.Add<ChosenAddonPicture>("Select1024");
  registry.Add<ChosenSkinPicture>("SetSkinImage");
  registry.Add<ChosenAddonInstalledState>("InstalledState");
  registry.Add<ScrollImage>("ScrollImage");
  registry.Add<AddonInstallScreen>("LoadFile");
  registry.Add<PlainInstallScreen>("LoadFileMC_1");
  registry.Add<CombatBehaviorPackInstallScreen>("LoadFileMC_2");
  registry.Add<CombatResourcePackInstallScreen>("LoadFileMC_3");
}

}  // namespace content
