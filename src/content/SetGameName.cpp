#include "content/SetGameName.h"

#include "content/quellmarcorporationjavaedition.h"
#include "platform/engine/color.h"

namespace {

template <class Element>
void Paint(const std::vector<Element*>& elements, engine::Color color) {
  for (Element* element : elements) {
    if (element) element->SetColor(color);
  }
}

}  // namespace

void SetGameName::Start() {
  using Catalogue = quellmarcorporationjavaedition;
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

void SetGameName::Describe(engine::TypeBuilder<SetGameName>& type) {
  type.ref("Loading", &SetGameName::Loading, "Image")
      .refList("buttons", &SetGameName::buttons, "Image")
      .refList("buttonsText", &SetGameName::buttonsText, "Text")
      .refList("Title", &SetGameName::Title, "Text")
      .refList("Title1", &SetGameName::Title1);
}
