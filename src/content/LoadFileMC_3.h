// The install progress screen of the combat set's resource pack.
// Once its download is done, its install button loads scene 21.
#pragma once

#include "content/install_screen.h"

class LoadFileMC_3 : public InstallScreen<LoadFileMC_3> {
 public:
  static constexpr int kNextScene = 21;
  static constexpr bool kRevealsRatingPopup = false;

  static void Describe(engine::TypeBuilder<LoadFileMC_3>& type) { DescribeScreen(type); }
};
