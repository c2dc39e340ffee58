// The install progress screen of the combat set's behaviour pack.
// Once its download is done, its install button loads scene 16.
#pragma once

#include "content/install_screen.h"

class CombatBehaviorPackInstallScreen : public InstallScreen<CombatBehaviorPackInstallScreen> {
 public:
  static constexpr int kNextScene = 16;
  static constexpr bool kRevealsRatingPopup = false;

  static void Describe(engine::TypeBuilder<CombatBehaviorPackInstallScreen>& type) { DescribeScreen(type); }
};
