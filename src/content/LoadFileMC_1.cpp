#include "content/LoadFileMC_1.h"

#include "content/install_progress.h"

void LoadFileMC_1::LoadingFile() {
  // Without a scene of its own to load, a press after the download is done
  // has nothing to do; before that it plays the download, so that the
  // button visibly answers.
  if (A) return;
  StartCoroutine(load());
}

engine::Routine LoadFileMC_1::load() {
  float progress = content::kProgressStart;
  do {
    co_await engine::WaitSeconds{content::kProgressWaitSeconds};
    if (loadingImage) loadingImage->SetFillAmount(progress);
    progress = content::NextProgress(progress);
  } while (content::StillCounting(progress));

  if (btnText) btnText->SetText("INSTALL");
  A = true;
}

void LoadFileMC_1::Describe(engine::TypeBuilder<LoadFileMC_1>& type) {
  type.ref("loadingImage", &LoadFileMC_1::loadingImage, "Image")
      .ref("btnText", &LoadFileMC_1::btnText, "Text")
      .ref("btnInstall", &LoadFileMC_1::btnInstall, "Button")
      .classValue("A", &LoadFileMC_1::A)
      .op("LoadingFile", &LoadFileMC_1::LoadingFile)
      .op("load", &LoadFileMC_1::StartLoadRoutine);
}
