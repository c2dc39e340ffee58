// The main controller's second half: what a closed rewarded video grants,
// the file-progress gate with its progress routine, and the "saved" toast.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "ads/AdController.h"
#include "content/SelectMod.h"
#include "content/language.h"
#include "export/SaveSkin.h"
#include "export/ToastQueue.h"
#include "export/gallery_toast_texts.h"
#include "startup/Controller.h"

namespace {

// The toast of a granted save is not shown sooner than this after the grant,
// nor stays shorter than this once shown.
constexpr double kToastDelaySeconds = 1.0;
constexpr double kToastShownSeconds = 2.0;

// Shown when no rewarded video could be had and the reward is given
// without one.
constexpr content::LocalizedText kNoVideoText{
    "No video available right now, so this one is free", "Видео сейчас недоступно, поэтому это бесплатно",
    "No hay video disponible ahora, así que es gratis", "Nenhum vídeo disponível agora, então é grátis",
    "لا يتوفر فيديو الآن، لذا هذا مجاني"};

// The page of each skin, 1 to 5.
engine::GameObject* SkinPage(const Controller& controller, int skin) {
  switch (skin) {
    case 1: return controller.s4;
    case 2: return controller.s5;
    case 3: return controller.s6;
    case 4: return controller.s7;
    case 5: return controller.s8;
    default: return nullptr;
  }
}

bool* PendingFlag(int skin) {
  bool* const pending[] = {&SaveSkin::isSkin1, &SaveSkin::isSkin2, &SaveSkin::isSkin3, &SaveSkin::isSkin4,
                           &SaveSkin::isSkin5};
  return skin >= 1 && skin <= 5 ? pending[skin - 1] : nullptr;
}

}  // namespace

void Controller::OnRewardedRequested() {
  // The buttons that ask for a video are on the download's page and on
  // each skin's page; the page on screen when the video is asked for is
  // the one the user wants rewarded.
  rewardAsk_ = {};
  if (s14 && s14->activeInHierarchy()) {
    rewardAsk_.by = RewardAsk::By::Download;
    return;
  }
  for (int skin = 1; skin <= 5; ++skin) {
    engine::GameObject* page = SkinPage(*this, skin);
    if (page && page->activeInHierarchy()) {
      rewardAsk_ = {RewardAsk::By::Skin, skin};
      return;
    }
  }
}

void Controller::onRewardedVideoFinished() {
  // A download waits for the video only while its panel is up: a user who
  // left that panel without a video has given the download up.
  if (isDown && !(s14 && s14->activeInHierarchy())) isDown = false;
  // The grant goes to what asked for the video, whatever consent or other
  // pages did meanwhile.
  switch (const RewardAsk ask = std::exchange(rewardAsk_, {}); ask.by) {
    case RewardAsk::By::Download: GrantDownload(); return;
    case RewardAsk::By::Skin: GrantSkin(ask.skin); return;
    case RewardAsk::By::Unknown: break;
  }
  // A video that no page of the controller asked for grants what waits:
  // the download, else the first pending skin.
  if (isDown) {
    GrantDownload();
    return;
  }
  for (int skin = 1; skin <= 5; ++skin) {
    if (!*PendingFlag(skin)) continue;
    // One skin per close; the others wait for later closes.
    GrantSkin(skin);
    return;
  }
}

void Controller::GrantDownload() {
  StartCoroutine(load());
  GrantSkinSave(1);
  isDown = false;
  NotAd(s11);
}

void Controller::GrantSkin(int skin) {
  GrantSkinSave(skin);
  if (bool* flag = PendingFlag(skin)) *flag = false;
  // The page shown is this skin's, so the preview and its way back must
  // show this skin too.
  SelectMod::SKIN = skin;
  NotAd(SkinPage(*this, skin));
}

void Controller::OnRewardedShowFailed() {
  // The notice answers the tap at once, before any toast that waits.
  QueueToast(kNoVideoText, engine::Time(), true);
  onRewardedVideoFinished();
}

void Controller::QueueToast(const content::LocalizedText& text, double notBefore, bool urgent) {
  if (!toasts) {
    engine::log::Error("Controller: toasts is not set; the toast \"" + std::string(text.english) + "\" is not shown");
    return;
  }
  toasts->Add(toast, text, notBefore, kToastShownSeconds, urgent);
}

void Controller::GrantSkinSave(int skin) {
  const double shownFrom = engine::Time() + kToastDelaySeconds;
  if (!saveskin) {
    engine::log::Error("Controller: saveskin is not set; skin " + std::to_string(skin) + " was not saved");
    QueueToast(exporting::kNotSavedToGalleryText, shownFrom);
    return;
  }
  // The save runs on this controller and ends with it; its outcome may come
  // frames later, so the callbacks reach the controller through a handle.
  engine::Handle<Controller> self(this);
  SaveSkin::Outcome onSaved = [self, shownFrom] {
    if (Controller* controller = self.get()) controller->QueueToast(exporting::kSavedToGalleryText, shownFrom);
  };
  SaveSkin::Outcome onFailed = [self, shownFrom] {
    if (Controller* controller = self.get()) controller->QueueToast(exporting::kNotSavedToGalleryText, shownFrom);
  };
  engine::Routine run;
  switch (skin) {
    case 1: run = saveskin->save1(std::move(onSaved), std::move(onFailed)); break;
    case 2: run = saveskin->save2(std::move(onSaved), std::move(onFailed)); break;
    case 3: run = saveskin->save3(std::move(onSaved), std::move(onFailed)); break;
    case 4: run = saveskin->save4(std::move(onSaved), std::move(onFailed)); break;
    case 5: run = saveskin->save5(std::move(onSaved), std::move(onFailed)); break;
    default: return;
  }
  StartCoroutine(std::move(run));
}

void Controller::isSkinFalse() {
  SaveSkin::isSkin1 = false;
  SaveSkin::isSkin2 = false;
  SaveSkin::isSkin3 = false;
  SaveSkin::isSkin4 = false;
  SaveSkin::isSkin5 = false;
}

void Controller::onRewardedVideoClosed(bool finished) {
  (void)finished;
  if (_adController) _adController->LoadRewarded();
}

void Controller::LoadingFile() {
  if (LoadA) {
    isDown = true;
    NotAd(s14);
    return;
  }
  for (engine::GameObject* each : {s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11}) {
    if (each) each->SetActive(false);
  }
  if (s12) s12->SetActive(true);
  if (s13) s13->SetActive(false);
  if (s14) s14->SetActive(false);
  LoadA = true;
}

void Controller::loadFile() {
  StartCoroutine(load());
  isDown = false;
}

engine::Routine Controller::load() {
  if (btnInstall) btnInstall->gameObject()->SetActive(false);
  // Summed in single precision, step by step, as the bar has always shown
  // it: the hundredth fill is 0.9999993, not 1.
  float progress = 0.01f;
  while (true) {
    co_await engine::WaitSeconds{0.05f};
    if (loadingImage) loadingImage->SetFillAmount(progress);
    if (loadingImageText) loadingImageText->SetFillAmount(progress);
    progress += 0.01f;
    if (!(progress < 1.0f)) break;
  }
  LoadA = false;
}

void Controller::Toast() { QueueToast(exporting::kSavedToGalleryText, engine::Time() + kToastDelaySeconds); }
