// The install progress screen of the combat set's resource pack.
// Once its download is done, its install button loads scene 21.
#pragma once

#include "content/install_screen.h"

class CombatResourcePackInstallScreen : public InstallScreen<CombatResourcePackInstallScreen> {
 public:
  static constexpr int kNextScene = 21;
  static constexpr bool kRevealsRatingPopup = false;

  static void Describe(engine::TypeBuilder<CombatResourcePackInstallScreen>& type) { DescribeScreen(type); }
};
