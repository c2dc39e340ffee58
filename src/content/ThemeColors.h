// Applies the catalogue's theme colours to a screen, once, the first time
// its object is shown: the menu buttons, the titles, the button labels and
// the loading picture. A colour text that does not parse leaves its group
// with the colours the scene gave it.
#pragma once

#include <vector>

#include "platform/engine.h"

class ThemeColors : public engine::Component {
 public:
  engine::Image* Loading = nullptr;  // may stay unset
  // The empty slots stand for a scene that does not list its objects.
  std::vector<engine::Image*> buttons = std::vector<engine::Image*>(18, nullptr);
  std::vector<engine::Text*> buttonsText = std::vector<engine::Text*>(18, nullptr);
  std::vector<engine::Text*> Title = std::vector<engine::Text*>(13, nullptr);
  // Titles that are either a text or an image.
  std::vector<engine::GameObject*> Title1;

  void Start() override;

  static void Describe(engine::TypeBuilder<ThemeColors>& type);
};
