// The component types of this folder, as scenes and scripts name them.
#include "content/LoadFile.h"
#include "content/LoadFileMC_1.h"
#include "content/LoadFileMC_2.h"
#include "content/LoadFileMC_3.h"
#include "content/ScrollImage.h"
#include "content/Select1024.h"
#include "content/SelectMod.h"
#include "content/SetAbout1.h"
#include "content/SetAbout2.h"
#include "content/SetAbout3.h"
#include "content/SetGameName.h"
#include "content/SetScreen.h"
#include "content/SetSelectModName.h"
#include "content/SetSkinImage.h"
#include "content/SetSplashName.h"
#include "content/quellmarcorporationjavaedition.h"
#include "platform/engine.h"

namespace content {

void RegisterTypes(engine::Registry& registry) {
  registry.Add<quellmarcorporationjavaedition>("quellmarcorporationjavaedition");
  registry.Add<SelectMod>("SelectMod");
  registry.Add<SetGameName>("SetGameName");
  registry.Add<SetSelectModName>("SetSelectModName");
  registry.Add<SetSplashName>("SetSplashName");
  registry.Add<SetAbout1>("SetAbout1");
  registry.Add<SetAbout2>("SetAbout2");
  registry.Add<SetAbout3>("SetAbout3");
  registry.Add<SetScreen>("SetScreen");
  registry.Add<Select1024>("Select1024");
  registry.Add<SetSkinImage>("SetSkinImage");
  registry.Add<ScrollImage>("ScrollImage");
  registry.Add<LoadFile>("LoadFile");
  registry.Add<LoadFileMC_1>("LoadFileMC_1");
  registry.Add<LoadFileMC_2>("LoadFileMC_2");
  registry.Add<LoadFileMC_3>("LoadFileMC_3");
}

}  // namespace content
