#include "content/PlainInstallScreen.h"

#include "content/install_progress.h"

void PlainInstallScreen::LoadingFile() {
  // Without a scene of its own to load, a press after the download is done
  // has nothing to do; before that it plays the download, so that the
  // button visibly answers.
  if (downloadDone) return;
  StartCoroutine(load());
}

engine::Routine PlainInstallScreen::load() {
  float progress = content::kProgressStart;
  do {
    co_await engine::WaitSeconds{content::kProgressWaitSeconds};
    if (loadingImage) loadingImage->SetFillAmount(progress);
    progress = content::NextProgress(progress);
  } while (content::StillCounting(progress));

  if (btnText) btnText->SetText("INSTALL");
  downloadDone = true;
}

void PlainInstallScreen::Describe(engine::TypeBuilder<PlainInstallScreen>& type) {
  type.ref("loadingImage", &PlainInstallScreen::loadingImage, "Image")
      .ref("btnText", &PlainInstallScreen::btnText, "Text")
      .ref("btnInstall", &PlainInstallScreen::btnInstall, "Button")
      .classValue("A", &PlainInstallScreen::downloadDone)
      .op("LoadingFile", &PlainInstallScreen::LoadingFile)
      .op("load", &PlainInstallScreen::StartLoadRoutine);
}
