// An install progress screen: the first press of its install button fills
// the progress picture and counts the label from 1% to 100% over 5 s; then
// it labels the button "Install" in the device's language and remembers,
// for the rest of the process, that the download is done. Every press after
// that loads scene 16 at once.
#pragma once

#include "platform/engine.h"

class LoadFileMC_2 : public engine::Component {
 public:
  engine::Image* loadingImage = nullptr;  // the progress picture
  engine::Text* loadingText = nullptr;    // the percentage label
  engine::Text* btnText = nullptr;        // the install button's label
  engine::Button* btnInstall = nullptr;   // the install button itself
  // Kept hidden by this screen: it has no rating popup of its own.
  engine::Image* Rat = nullptr;
  engine::Image* grey = nullptr;

  // Download done; shared by every screen of this class, never reset.
  static inline bool A = false;

  static constexpr int kNextScene = 16;

  // The install button's action. A press while a count runs starts a
  // second count alongside it; both end with the end actions.
  void LoadingFile();

  static void Describe(engine::TypeBuilder<LoadFileMC_2>& type);

 private:
  engine::Routine load();
  // Registered under the step function's own name; each call starts a new
  // run, whatever A says.
  void StartLoadRoutine() { StartCoroutine(load()); }
};
