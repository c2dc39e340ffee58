// The chosen add-on's installed state on its page, read from the game's
// folder (off the main thread) each time the page is shown: "Installed 1.1.0", "Update to 1.2.0"
// when the app's package is newer, or "Not installed", on a badge in the
// colour of that state. Where the game's folder is out of reach (a phone)
// the badge stays hidden.
#pragma once

#include <string>

#include "platform/engine.h"

class ChosenAddonInstalledState : public engine::Component {
 public:
  engine::Image* badge = nullptr;
  engine::Text* label = nullptr;
  engine::Color installedColor{0.12f, 0.49f, 0.2f, 0.92f};
  engine::Color updateColor{0.98f, 0.51f, 0.09f, 0.95f};
  engine::Color absentColor{0, 0, 0, 0.7f};

  void OnEnable() override;

  static void Describe(engine::TypeBuilder<ChosenAddonInstalledState>& type);

 private:
  engine::Routine Read(std::string package);
};
