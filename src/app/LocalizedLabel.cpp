#include "app/LocalizedLabel.h"

#include "content/language.h"

void LocalizedLabel::OnEnable() {
  auto* label = gameObject()->GetComponent<engine::Text>();
  if (!label) return;
  const content::LocalizedText texts{english, russian, spanish, portuguese, arabic};
  std::string chosen(content::Choose(texts));
  // A language left empty in the scene keeps the English text.
  label->SetText(chosen.empty() ? english : chosen);
}

void LocalizedLabel::Describe(engine::TypeBuilder<LocalizedLabel>& type) {
  type.value("english", &LocalizedLabel::english)
      .value("russian", &LocalizedLabel::russian)
      .value("spanish", &LocalizedLabel::spanish)
      .value("portuguese", &LocalizedLabel::portuguese)
      .value("arabic", &LocalizedLabel::arabic);
}
