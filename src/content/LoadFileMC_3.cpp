#include "content/LoadFileMC_3.h"

#include <string>

#include "content/install_progress.h"

void LoadFileMC_3::LoadingFile() {
  if (A) {
    engine::LoadScene(kNextScene);
    return;
  }
  StartCoroutine(load());
}

engine::Routine LoadFileMC_3::load() {
  float progress = content::kProgressStart;
  do {
    co_await engine::WaitSeconds{content::kProgressWaitSeconds};
    if (loadingImage) loadingImage->SetFillAmount(progress);
    if (loadingText) loadingText->SetText(content::PercentLabel(progress));
    progress = content::NextProgress(progress);
  } while (content::StillCounting(progress));

  // The language is the one of the moment the count ends.
  if (btnText) btnText->SetText(std::string(content::InstallLabel()));
  A = true;
}

void LoadFileMC_3::Describe(engine::TypeBuilder<LoadFileMC_3>& type) {
  type.ref("loadingImage", &LoadFileMC_3::loadingImage, "Image")
      .ref("loadingText", &LoadFileMC_3::loadingText, "Text")
      .ref("btnText", &LoadFileMC_3::btnText, "Text")
      .ref("btnInstall", &LoadFileMC_3::btnInstall, "Button")
      .ref("Rat", &LoadFileMC_3::Rat, "Image")
      .ref("grey", &LoadFileMC_3::grey, "Image")
      .classValue("A", &LoadFileMC_3::A)
      .op("LoadingFile", &LoadFileMC_3::LoadingFile)
      .op("load", &LoadFileMC_3::StartLoadRoutine);
}
