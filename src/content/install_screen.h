// The counting install screen that AddonInstallScreen,
// CombatBehaviorPackInstallScreen and CombatResourcePackInstallScreen share.
// The first press of its install button fills the progress picture and
// counts the label from 1% to 100% over 5 s; then the screen labels the
// button "Install" in the device's language and remembers, for the rest of
// the process, that its download is done. Every press after that loads the
// screen's next scene at once.
//
// Each screen class derives from InstallScreen<itself>, so that each has a
// download flag of its own (downloadDone, "A" to scenes and scripts), and
// gives its next scene and whether the end of the count reveals the rating
// popup:
//
//   class CombatBehaviorPackInstallScreen
//       : public InstallScreen<CombatBehaviorPackInstallScreen> {
//     static constexpr int kNextScene = 16;
//     static constexpr bool kRevealsRatingPopup = false;
//   };
#pragma once

#include <string>

#include "content/install_progress.h"
#include "content/visibility.h"
#include "platform/engine.h"

template <class Screen>
class InstallScreen : public engine::Component {
 public:
  engine::Image* loadingImage = nullptr;  // the progress picture
  engine::Text* loadingText = nullptr;    // the percentage label
  engine::Text* btnText = nullptr;        // the install button's label
  engine::Button* btnInstall = nullptr;   // the install button itself
  // The rating popup and its grey overlay: revealed at the end of the count
  // on a screen that reveals it, left hidden on the others.
  engine::Image* Rat = nullptr;
  engine::Image* grey = nullptr;

  // Download done; shared by every screen of this class, never reset.
  static inline bool downloadDone = false;

  // The install button's action. A press while a count runs starts a
  // second count alongside it; both end with the end actions.
  void LoadingFile() {
    if (downloadDone) {
      engine::LoadScene(Screen::kNextScene);
      return;
    }
    StartCoroutine(load());
  }

 protected:
  static void DescribeScreen(engine::TypeBuilder<Screen>& type) {
    type.template ref<engine::Image>("loadingImage", &InstallScreen::loadingImage, "Image")
        .template ref<engine::Text>("loadingText", &InstallScreen::loadingText, "Text")
        .template ref<engine::Text>("btnText", &InstallScreen::btnText, "Text")
        .template ref<engine::Button>("btnInstall", &InstallScreen::btnInstall, "Button")
        .template ref<engine::Image>("Rat", &InstallScreen::Rat, "Image")
        .template ref<engine::Image>("grey", &InstallScreen::grey, "Image")
        .classValue("A", &InstallScreen::downloadDone)
        .op("LoadingFile", &InstallScreen::LoadingFile)
        .op("load", &InstallScreen::StartLoadRoutine);
  }

 private:
  engine::Routine load() {
    float progress = content::kProgressStart;
    do {
      co_await engine::WaitSeconds{content::kProgressWaitSeconds};
      if (loadingImage) loadingImage->SetFillAmount(progress);
      if (loadingText) loadingText->SetText(content::PercentLabel(progress));
      progress = content::NextProgress(progress);
    } while (content::StillCounting(progress));

    if constexpr (Screen::kRevealsRatingPopup) {
      content::SetShown(Rat, true);
      content::SetShown(grey, true);
    }
    // The language is the one of the moment the count ends.
    if (btnText) btnText->SetText(std::string(content::InstallLabel()));
    downloadDone = true;
  }

  // Registered under the step function's own name; each call starts a new
  // run, whatever downloadDone says.
  void StartLoadRoutine() { StartCoroutine(load()); }
};
