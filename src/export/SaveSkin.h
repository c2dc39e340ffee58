// The skin exporter: copies a skin picture out of the app's assets into the
// gallery album "Skins Minecraft". Direct saves take part in the app's
// interstitial alternation; the rewarded unlock runs the same save runs on
// the main controller. The class also carries the pending-skin flags.
#pragma once

#include <functional>

#include "platform/engine.h"
#include "state/interstitial_pacing.h"
#include "state/selection.h"

class AdController;
class ToastQueue;

class SaveSkin : public engine::Component, public PendingSkins {
 public:
  engine::Text* toast = nullptr;
  // The toast line that shows `toast`'s messages one at a time.
  ToastQueue* toasts = nullptr;
  AdController* _adController = nullptr;
  // The main controller, which carries the interstitial alternation.
  InterstitialPacing* _Controller = nullptr;

  void SaveSkinToGallery1();
  void SaveSkinToGallery2();
  void SaveSkinToGallery3();
  void SaveSkinToGallery4();
  void SaveSkinToGallery5();
  void SaveSkinToGallery6();

  // A save run of skin N, ready to be started on any component; it needs
  // nothing of this one. `onSaved` runs once the picture is in the gallery,
  // `onFailed` when the read or the gallery save did not succeed.
  using Outcome = std::function<void()>;
  engine::Routine save1(Outcome onSaved = {}, Outcome onFailed = {});
  engine::Routine save2(Outcome onSaved = {}, Outcome onFailed = {});
  engine::Routine save3(Outcome onSaved = {}, Outcome onFailed = {});
  engine::Routine save4(Outcome onSaved = {}, Outcome onFailed = {});
  engine::Routine save5(Outcome onSaved = {}, Outcome onFailed = {});
  engine::Routine save6(Outcome onSaved = {}, Outcome onFailed = {});

  // Shows the "saved" toast for 2 seconds. The direct saves show their own
  // toast once the save's outcome is known, with the same texts.
  void Toast();
  void Save();

  static void Describe(engine::TypeBuilder<SaveSkin>& type);

 private:
  void DirectSave(int skin);
  // Queues the toast with the saved or the not-saved text for 2 seconds.
  void OutcomeToast(bool saved);
  engine::Routine BeginDownloadingContent();
};
