// The main controller: owns the main scene's fourteen panels and switches
// between them, with an interstitial in front of every second switch; runs
// the loading animation once start-up is complete; grants the rewards of a
// closed rewarded video; runs the file progress and the "saved" toast.
#pragma once


#include "content/language.h"
#include "platform/engine.h"
#include "platform/rx.h"
#include "startup/main_panels.h"
#include "state/interstitial_pacing.h"

class AdController;
class SaveSkin;
class ToastQueue;

// The alternation flag `ads` (InterstitialPacing): the next LoadScene shows
// an interstitial first.
class Controller : public InterstitialPacing, public MainPanels {
 public:
  SaveSkin* saveskin = nullptr;
  engine::Text* LoadingText = nullptr;
  AdController* _adController = nullptr;
  rx::Subject OnInitialized;
  engine::GameObject* backAds = nullptr;
  engine::Image* loadingImage = nullptr;
  engine::Image* loadingImageText = nullptr;
  engine::Button* btnInstall = nullptr;
  engine::Text* toast = nullptr;
  // The toast line that shows `toast`'s messages one at a time.
  ToastQueue* toasts = nullptr;

  static inline bool interIsShow = false;
  static inline bool isDown = false;
  static inline bool LoadA = false;

  // Start-up and navigation.
  void Initialize();
  // Initialisation for a run without ads (consent settled, ads not allowed).
  void InitializeWithoutAds();
  // Consent allows ads after a start without them: the ad controller starts
  // with the SDK, and what the loading asks of it is asked now when the
  // loading is over.
  void TurnAdsOn();
  void StartLoading();
  void NotAd(engine::GameObject* panel);
  void LoadScene(engine::GameObject* panel);
  void BackSkin();
  void OnInterstitialClosed();
  void OnInterstitialShowFailed();

  // Rewards, file progress and toast.
  // A rewarded video is asked for: what asked for it (the download's page
  // or a skin's page on screen) is what its grant goes to.
  void OnRewardedRequested();
  void onRewardedVideoFinished();
  // No rewarded video could be shown (none was ready, or showing it
  // failed): the user is told so and let through, as without ads.
  void OnRewardedShowFailed();
  void isSkinFalse();
  void onRewardedVideoClosed(bool finished);
  void LoadingFile();
  void loadFile();
  void Toast();

  // Attaches the handlers to the ad controller's actions, so that a video
  // asked for before consent has settled is answered too.
  void Start() override;
  void OnDestroy() override;

  static void Describe(engine::TypeBuilder<Controller>& type);

 private:
  // The ad controller the handlers were attached to, and how many times:
  // each Initialize attaches them once more, and destroying the controller
  // takes every one of its registrations off again, so that no action of a
  // surviving ad controller can call into a destroyed controller.
  engine::Handle<AdController> handlersOn_;
  int handlerRegistrations_ = 0;
  // The registration made at start, which the first initialisation takes
  // as its own instead of attaching a second time.
  bool handlersFromStart_ = false;
  // What the rewarded video on its way was asked for by; taken by its grant.
  struct RewardAsk {
    enum class By { Unknown, Download, Skin } by = By::Unknown;
    int skin = 0;
  };
  RewardAsk rewardAsk_;
  bool loadingEnded_ = false;
  // Counts the LoadScene calls: a switch that waits for its interstitial
  // goes ahead only while it is still the one asked for last.
  unsigned switchesAsked_ = 0;

  void AttachHandlers();
  void AttachHandlersForInitialize();
  void DetachHandlers();
  void OnAdInitializedTrigger();
  // Whether an interstitial can be asked for: consent has settled and the
  // ad controller is set up.
  bool CanShowInterstitial() const;
  void SetLoadingText(const char* text);
  engine::Routine Splash1();
  engine::Routine loadScene(engine::GameObject* panel);
  engine::Routine load();
  void start2scene();

  void GrantDownload();
  void GrantSkin(int skin);
  // The rewarded grant's gallery save of skin N, whose toast reports the
  // save's real outcome.
  void GrantSkinSave(int skin);
  // Queues a message on `toast` through the toast line.
  void QueueToast(const content::LocalizedText& text, double notBefore, bool urgent = false);

  // Registered under the step functions' own names; each call starts a new
  // run on the controller.
  void StartLoadRoutine() { StartCoroutine(load()); }
  void StartSplash1Routine() { StartCoroutine(Splash1()); }
  void StartLoadSceneRoutine(engine::GameObject* panel) { StartCoroutine(loadScene(panel)); }
};
