// The back key: on Android (and in the editor on Windows) the back button,
// which arrives as the Escape key, shows one fixed panel. It switches the
// panels as the main controller's NotAd does, without an ad and without
// touching the controller's flags. A popup or overlay over the panels
// (home's rating popup, a skin's preview, the install guide) is closed
// first, as a phone's back closes what is on top.
#pragma once

#include <vector>

#include "platform/engine.h"
#include "startup/main_panels.h"

class BackKeyHandler : public engine::Component, public MainPanels {
 public:
  // The panel the back key shows.
  engine::GameObject* NumberScene = nullptr;
  // Screens drawn over the panels; while one is up, the back key closes it
  // (the last in the list that is up) and switches nothing.
  std::vector<engine::GameObject*> overlays;

  void Update() override;
  void NotAd(engine::GameObject* panel);

  // Closes the topmost overlay that is up; false when none is.
  bool CloseOverlay();

  static void Describe(engine::TypeBuilder<BackKeyHandler>& type);
};
