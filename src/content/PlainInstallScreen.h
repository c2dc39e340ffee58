// A plainer install progress screen: a press of its install button fills
// the progress picture over 5 s (no percentage label) and then labels the
// button "INSTALL", the same in every language, and remembers that the
// download is done. It has no scene to go to, so once the download is done
// its own action does nothing more; a scene that wants the button to
// install something binds that action to the button as well.
#pragma once

#include "platform/engine.h"

class PlainInstallScreen : public engine::Component {
 public:
  engine::Image* loadingImage = nullptr;  // the progress picture
  engine::Text* btnText = nullptr;        // the install button's label
  engine::Button* btnInstall = nullptr;   // the install button itself

  // Download done; shared by every screen of this class, never reset.
  static inline bool downloadDone = false;

  void LoadingFile();

  static void Describe(engine::TypeBuilder<PlainInstallScreen>& type);

 private:
  engine::Routine load();
  // Registered under the step function's own name; each call starts a new
  // run, whatever downloadDone says.
  void StartLoadRoutine() { StartCoroutine(load()); }
};
