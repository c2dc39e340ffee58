// The install progress screen of the chosen add-on; the end of its count also reveals the rating popup over its grey overlay.
// Once its download is done, its install button loads scene 11.
#pragma once

#include "content/install_screen.h"

class AddonInstallScreen : public InstallScreen<AddonInstallScreen> {
 public:
  static constexpr int kNextScene = 11;
  static constexpr bool kRevealsRatingPopup = true;

  static void Describe(engine::TypeBuilder<AddonInstallScreen>& type) { DescribeScreen(type); }
};
