// The main controller's first half: initialisation, the loading animation,
// the panel switches with their interstitial alternation, and the skin
// overlay's way back. The rewards half is in ControllerRewards.cpp.
#include "startup/Controller.h"

#include <utility>

#include "ads/AdController.h"
#include "content/SelectMod.h"
#include "export/SaveSkin.h"
#include "export/ToastQueue.h"

void Controller::Initialize() {
  if (_adController) {
    _adController->Initialize();
  } else {
    engine::log::Error("Controller: _ISController is not set; starting without the ad controller");
  }
  AttachHandlersForInitialize();
  OnAdInitializedTrigger();
}

void Controller::InitializeWithoutAds() {
  if (_adController) {
    _adController->InitializeWithoutAds();
  } else {
    engine::log::Error("Controller: _ISController is not set; starting without the ad controller");
  }
  AttachHandlersForInitialize();
}

void Controller::TurnAdsOn() {
  if (!_adController) return;
  _adController->Initialize();
  if (!loadingEnded_) return;  // the loading asks for the ads and the banner itself
  _adController->LoadInterstitial();
  _adController->LoadRewarded();
  _adController->ShowBanner();
}

void Controller::Start() {
  AttachHandlers();
  handlersFromStart_ = handlersOn_.get() != nullptr;
}

void Controller::AttachHandlersForInitialize() {
  // The registration made at start serves the first initialisation; each
  // one after it attaches once more.
  const bool fromStart = std::exchange(handlersFromStart_, false);
  if (fromStart && handlersOn_.get() == _adController) return;
  AttachHandlers();
}

void Controller::AttachHandlers() {
  if (!_adController) return;
  // A controller serves one ad controller; should the scene have pointed it
  // elsewhere since, the old registrations go first.
  if (handlersOn_.get() != _adController) DetachHandlers();
  _adController->RewardedClosed += {this, &Controller::onRewardedVideoFinished};
  _adController->InterstitialClosed += {this, &Controller::OnInterstitialClosed};
  _adController->InterstitialShowFailed += {this, &Controller::OnInterstitialShowFailed};
  _adController->RewardedShowFailed += {this, &Controller::OnRewardedShowFailed};
  _adController->RewardedRequested += {this, &Controller::OnRewardedRequested};
  handlersOn_ = engine::Handle<AdController>(_adController);
  ++handlerRegistrations_;
}

void Controller::DetachHandlers() {
  // An ad controller that is already gone has no actions left to clean.
  if (AdController* adController = handlersOn_.get()) {
    for (int i = 0; i < handlerRegistrations_; ++i) {
      adController->RewardedClosed -= {this, &Controller::onRewardedVideoFinished};
      adController->InterstitialClosed -= {this, &Controller::OnInterstitialClosed};
      adController->InterstitialShowFailed -= {this, &Controller::OnInterstitialShowFailed};
      adController->RewardedShowFailed -= {this, &Controller::OnRewardedShowFailed};
      adController->RewardedRequested -= {this, &Controller::OnRewardedRequested};
    }
  }
  handlersOn_ = {};
  handlerRegistrations_ = 0;
  handlersFromStart_ = false;
}

void Controller::OnDestroy() { DetachHandlers(); }

void Controller::OnAdInitializedTrigger() { OnInitialized.OnNext(); }

void Controller::StartLoading() {
  ads = false;
  interIsShow = false;
  // A download that waits on its page for the video is not forgotten when
  // consent settles late, while the user is on that page.
  if (!(s14 && s14->activeInHierarchy())) isDown = false;
  LoadA = true;
  StartCoroutine(Splash1());
}

void Controller::SetLoadingText(const char* text) {
  if (LoadingText) LoadingText->SetText(text);
}

engine::Routine Controller::Splash1() {
  constexpr int kCycles = 10;
  // After this cycle's last text the ads for later are requested.
  constexpr int kAdRequestCycle = 6;
  co_await engine::WaitSeconds{0.5f};
  for (int cycle = 1; cycle <= kCycles; ++cycle) {
    SetLoadingText("Loading.  ");
    co_await engine::WaitSeconds{0.5f};
    SetLoadingText("Loading.. ");
    co_await engine::WaitSeconds{0.5f};
    SetLoadingText("Loading...");
    if (cycle == kAdRequestCycle && _adController) {
      _adController->LoadInterstitial();
      _adController->LoadRewarded();
    }
    if (cycle == kCycles) {
      start2scene();
      co_return;
    }
    co_await engine::WaitSeconds{0.5f};
  }
}

void Controller::start2scene() {
  loadingEnded_ = true;
  if (backAds) backAds->SetActive(true);
  if (_adController) _adController->ShowBanner();
  // The user may have left the loading panel already (the back key works
  // during loading); home then must not come over the panel they are on.
  const bool loadingOnScreen = !s1 || s1->activeSelf();
  if (s1) s1->SetActive(false);
  if (s2 && loadingOnScreen) s2->SetActive(true);
}

void Controller::NotAd(engine::GameObject* panel) { ShowOnly(panel); }

bool Controller::CanShowInterstitial() const { return _adController && _adController->isSetUp(); }

void Controller::LoadScene(engine::GameObject* panel) {
  // A close that came before this switch (of an interstitial shown by a
  // direct skin save, say) must not release it.
  interIsShow = false;
  // This switch replaces one that may still wait for its interstitial.
  ++switchesAsked_;
  if (ads && CanShowInterstitial()) {
    _adController->ShowInterstitial();
    StartCoroutine(loadScene(panel));
  } else {
    // Before consent has settled (or without an ad controller) no
    // interstitial can come to close, so the switch happens at once.
    ShowOnly(panel);
  }
  ads = !ads;
}

engine::Routine Controller::loadScene(engine::GameObject* panel) {
  // The panel may be destroyed while the interstitial shows; the screen
  // then stays as it is rather than going blank.
  const engine::Handle<engine::GameObject> target(panel);
  const unsigned asked = switchesAsked_;
  auto replaced = [this, asked] { return asked != switchesAsked_; };
  // Without ads the interstitial "closes" inside ShowInterstitial, before
  // this run starts; the switch then happens at once instead of a frame
  // later.
  if (!interIsShow) co_await engine::WaitUntil{[replaced] { return interIsShow || replaced(); }};
  // A newer switch took over: the user is where they asked to be last, and
  // the close is left for that switch.
  if (replaced()) co_return;
  interIsShow = false;
  if (panel && !target) {
    engine::log::Warning("Controller: the panel to switch to is gone; the screen stays as it is");
    co_return;
  }
  ShowOnly(target.get());
}

void Controller::OnInterstitialClosed() {
  if (_adController) _adController->LoadInterstitial();
  interIsShow = true;
}

void Controller::OnInterstitialShowFailed() {
  // The interstitial will not close, so a switch waiting for it goes ahead
  // now. The ad controller has already asked for the next interstitial.
  interIsShow = true;
}

void Controller::BackSkin() {
  engine::GameObject* page = nullptr;
  switch (SelectMod::SKIN) {
    case 1: page = s4; break;
    case 2: page = s5; break;
    case 3: page = s6; break;
    case 4: page = s7; break;
    case 5: page = s8; break;
    default: return;
  }
  if (s13) s13->SetActive(false);
  if (page) page->SetActive(true);
}

void Controller::Describe(engine::TypeBuilder<Controller>& type) {
  type.value<bool>("ads", &Controller::ads)
      .ref("saveskin", &Controller::saveskin, "SaveSkin")
      .ref("LoadingText", &Controller::LoadingText, "Text")
      .ref("_ISController", &Controller::_adController, "ISController")
      .ref("backAds", &Controller::backAds)
      .ref("loadingImage", &Controller::loadingImage, "Image")
      .ref("loadingImageText", &Controller::loadingImageText, "Image")
      .ref("btnInstall", &Controller::btnInstall, "Button");
  DescribePanels(type);
  type.ref("toast", &Controller::toast, "Text")
      .ref("toasts", &Controller::toasts, "ToastQueue")
      .classValue("interIsShow", &Controller::interIsShow)
      .classValue("isDown", &Controller::isDown)
      .classValue("LoadA", &Controller::LoadA)
      .op("Initialize", &Controller::Initialize)
      .op("InitializeWithoutAds", &Controller::InitializeWithoutAds)
      .op("StartLoading", &Controller::StartLoading)
      .op("NotAd", &Controller::NotAd)
      .op("LoadScene", &Controller::LoadScene)
      .op("BackSkin", &Controller::BackSkin)
      .op("OnInterstitialClosed", &Controller::OnInterstitialClosed)
      .op("OnInterstitialShowFailed", &Controller::OnInterstitialShowFailed)
      .op("OnAdInitializedTrigger", &Controller::OnAdInitializedTrigger)
      .op("start2scene", &Controller::start2scene)
      .op("onRewardedVideoFinished", &Controller::onRewardedVideoFinished)
      .op("OnRewardedShowFailed", &Controller::OnRewardedShowFailed)
      .op("isSkinFalse", &Controller::isSkinFalse)
      .op("onRewardedVideoClosed", &Controller::onRewardedVideoClosed)
      .op("LoadingFile", &Controller::LoadingFile)
      .op("loadFile", &Controller::loadFile)
      .op("Toast", &Controller::Toast)
      // The step functions, each call starting a new run on the controller.
      .op("Splash1", &Controller::StartSplash1Routine)
      .op("loadScene", &Controller::StartLoadSceneRoutine)
      .op("load", &Controller::StartLoadRoutine)
      // The toast of step function e is queued on the toast line.
      .op("e", &Controller::Toast);
}
