#include "content/LoadFileMC_2.h"

#include <string>

#include "content/install_progress.h"

void LoadFileMC_2::LoadingFile() {
  if (A) {
    engine::LoadScene(kNextScene);
    return;
  }
  StartCoroutine(load());
}

engine::Routine LoadFileMC_2::load() {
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

void LoadFileMC_2::Describe(engine::TypeBuilder<LoadFileMC_2>& type) {
  type.ref("loadingImage", &LoadFileMC_2::loadingImage, "Image")
      .ref("loadingText", &LoadFileMC_2::loadingText, "Text")
      .ref("btnText", &LoadFileMC_2::btnText, "Text")
      .ref("btnInstall", &LoadFileMC_2::btnInstall, "Button")
      .ref("Rat", &LoadFileMC_2::Rat, "Image")
      .ref("grey", &LoadFileMC_2::grey, "Image")
      .classValue("A", &LoadFileMC_2::A)
      .op("LoadingFile", &LoadFileMC_2::LoadingFile)
      .op("load", &LoadFileMC_2::StartLoadRoutine);
}
