// A fixed label of a screen in the five languages of the app: each time its
// object is shown it puts the text for the device's language into the Text
// element on the same object, so that buttons and headings follow the
// device like every other text the app chooses.
#pragma once

#include <string>

#include "platform/engine.h"

class LocalizedLabel : public engine::Component {
 public:
  std::string english;
  std::string russian;
  std::string spanish;
  std::string portuguese;
  std::string arabic;

  void OnEnable() override;

  static void Describe(engine::TypeBuilder<LocalizedLabel>& type);
};
