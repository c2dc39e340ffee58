#include "content/ThemeColors.h"

#include "content/Catalogue.h"
#include "platform/engine/color.h"

namespace {

template <class Element>
void Paint(const std::vector<Element*>& elements, engine::Color color) {
  for (Element* element : elements) {
    if (element) element->SetColor(color);
  }
}

}  // namespace

void ThemeColors::Start() {
  using engine::ParseColor;

  if (auto color = ParseColor(Catalogue::ButtonColor)) Paint(buttons, *color);
  if (auto color = ParseColor(Catalogue::TitleColor)) Paint(Title, *color);
  if (auto color = ParseColor(Catalogue::TitleColor)) {
    for (engine::GameObject* object : Title1) {
      if (!object) continue;
      // A title with both a text and an image gets only its text coloured.
      if (auto* text = object->GetComponent<engine::Text>()) {
        text->SetColor(*color);
      } else if (auto* image = object->GetComponent<engine::Image>()) {
        image->SetColor(*color);
      }
    }
  }
  if (auto color = ParseColor(Catalogue::ButtonTextColor)) Paint(buttonsText, *color);
  if (Loading) {
    if (auto color = ParseColor(Catalogue::ButtonTextColor)) Loading->SetColor(*color);
  }
}

void ThemeColors::Describe(engine::TypeBuilder<ThemeColors>& type) {
  type.ref("Loading", &ThemeColors::Loading, "Image")
      .refList("buttons", &ThemeColors::buttons, "Image")
      .refList("buttonsText", &ThemeColors::buttonsText, "Text")
      .refList("Title", &ThemeColors::Title, "Text")
      .refList("Title1", &ThemeColors::Title1);
}
