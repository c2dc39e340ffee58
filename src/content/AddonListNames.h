// Puts the add-on names on the labels of the add-on list, once, the first
// time the list is shown. A label is renamed only when the catalogue's name
// switch for its add-on is "1"; otherwise it keeps the scene's text.
#pragma once

#include "platform/engine.h"

class AddonListNames : public engine::Component {
 public:
  engine::Text* Name1 = nullptr;
  engine::Text* Name2 = nullptr;
  engine::Text* Name3 = nullptr;
  engine::Text* Name4 = nullptr;

  void Start() override;

  static void Describe(engine::TypeBuilder<AddonListNames>& type);
};
