#include "content/LoadFile.h"

#include <string>

#include "content/install_progress.h"
#include "content/visibility.h"

void LoadFile::LoadingFile() {
  if (A) {
    engine::LoadScene(kNextScene);
    return;
  }
  StartCoroutine(load());
}

engine::Routine LoadFile::load() {
  float progress = content::kProgressStart;
  do {
    co_await engine::WaitSeconds{content::kProgressWaitSeconds};
    if (loadingImage) loadingImage->SetFillAmount(progress);
    if (loadingText) loadingText->SetText(content::PercentLabel(progress));
    progress = content::NextProgress(progress);
  } while (content::StillCounting(progress));

  content::SetShown(Rat, true);
  content::SetShown(grey, true);
  // The language is the one of the moment the count ends.
  if (btnText) btnText->SetText(std::string(content::InstallLabel()));
  A = true;
}

void LoadFile::Describe(engine::TypeBuilder<LoadFile>& type) {
  type.ref("loadingImage", &LoadFile::loadingImage, "Image")
      .ref("loadingText", &LoadFile::loadingText, "Text")
      .ref("btnText", &LoadFile::btnText, "Text")
      .ref("btnInstall", &LoadFile::btnInstall, "Button")
      .ref("Rat", &LoadFile::Rat, "Image")
      .ref("grey", &LoadFile::grey, "Image")
      .classValue("A", &LoadFile::A)
      .op("LoadingFile", &LoadFile::LoadingFile)
      .op("load", &LoadFile::StartLoadRoutine);
}
