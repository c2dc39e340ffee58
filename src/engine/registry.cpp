// The process's registry of component types, with the engine's own UI types:
// Image, RawImage, Text and Button. Enumerations are set from scenes and
// scripts by their lower-case names.
#include <stdexcept>

#include "platform/engine/registry.h"
#include "platform/engine/ui.h"

namespace engine {

namespace {

template <class E>
struct EnumNames {
  std::vector<std::pair<E, std::string>> names;

  std::string NameOf(E value) const {
    for (auto& [item, name] : names)
      if (item == value) return name;
    return names.front().second;
  }
  E Parse(const std::string& text) const {
    std::string all;
    for (auto& [item, name] : names) {
      if (name == text) return item;
      all += (all.empty() ? "" : "|") + name;
    }
    throw std::invalid_argument("\"" + text + "\" is not one of " + all);
  }
};

const EnumNames<Image::FillMethod> kFillMethods{
    {{Image::FillMethod::None, "none"}, {Image::FillMethod::Horizontal, "horizontal"}, {Image::FillMethod::Vertical, "vertical"}}};
const EnumNames<Image::FillOrigin> kFillOrigins{{{Image::FillOrigin::Left, "left"},
                                                   {Image::FillOrigin::Right, "right"},
                                                   {Image::FillOrigin::Bottom, "bottom"},
                                                   {Image::FillOrigin::Top, "top"}}};
const EnumNames<Text::Alignment> kAlignments{
    {{Text::Alignment::Left, "left"}, {Text::Alignment::Center, "center"}, {Text::Alignment::Right, "right"}}};

void DrawAsCheck(const std::string& value) {
  if (value != "picture" && value != "skin-front" && value != "skin-back")
    throw std::invalid_argument("\"" + value + "\" is not one of picture|skin-front|skin-back");
}

template <class T>
void DescribeGraphic(TypeBuilder<T>& type) {
  type.template property<Color>(
          "color", [](const T& g) { return g.color(); }, [](T& g, Color c) { g.SetColor(c); })
      .template property<bool>(
          "raycastTarget", [](const T& g) { return g.raycastTarget; }, [](T& g, bool v) { g.raycastTarget = v; });
}

void AddBuiltIns(Registry& registry) {
  registry.Add<Image>("Image", [](TypeBuilder<Image>& type) {
    DescribeGraphic(type);
    type.property<std::string>(
            "sprite", [](const Image& i) { return i.sprite(); }, [](Image& i, std::string s) { i.SetSprite(std::move(s)); })
        .property<float>(
            "fillAmount", [](const Image& i) { return i.fillAmount(); }, [](Image& i, float v) { i.SetFillAmount(v); })
        .property<std::string>(
            "fillMethod", [](const Image& i) { return kFillMethods.NameOf(i.fillMethod); },
            [](Image& i, std::string s) {
              i.fillMethod = kFillMethods.Parse(s);
              detail::MarkScreenChanged();
            })
        .property<std::string>(
            "fillOrigin", [](const Image& i) { return kFillOrigins.NameOf(i.fillOrigin); },
            [](Image& i, std::string s) {
              i.fillOrigin = kFillOrigins.Parse(s);
              detail::MarkScreenChanged();
            })
        .property<float>(
            "cornerRadius", [](const Image& i) { return i.cornerRadius; },
            [](Image& i, float v) {
              if (!(v >= 0 && v <= 100000)) throw std::invalid_argument("the corner radius must be from 0 to 100000");
              i.cornerRadius = v;
              detail::MarkScreenChanged();
            })
        .property<bool>(
            "preserveAspect", [](const Image& i) { return i.preserveAspect; },
            [](Image& i, bool v) {
              i.preserveAspect = v;
              detail::MarkScreenChanged();
            });
  });
  registry.Add<RawImage>("RawImage", [](TypeBuilder<RawImage>& type) {
    DescribeGraphic(type);
    type.property<std::string>(
            "texture", [](const RawImage& r) { return r.texture(); },
            [](RawImage& r, std::string s) { r.SetTexture(std::move(s)); })
        .property<std::string>(
            "drawAs", [](const RawImage& r) { return r.drawAs; },
            [](RawImage& r, std::string s) {
              DrawAsCheck(s);
              r.drawAs = std::move(s);
              detail::MarkScreenChanged();
            });
  });
  registry.Add<Text>("Text", [](TypeBuilder<Text>& type) {
    DescribeGraphic(type);
    type.property<std::string>(
            "text", [](const Text& t) { return t.text(); }, [](Text& t, std::string s) { t.SetText(std::move(s)); })
        .property<float>(
            "fontSize", [](const Text& t) { return t.fontSize; },
            [](Text& t, float v) {
              // Pango measures in whole 1/1024ths of a pixel: a font
              // larger than this would overflow them.
              if (!(v > 0 && v <= 1000)) throw std::invalid_argument("the font size must be above 0 and at most 1000");
              t.fontSize = v;
              detail::MarkScreenChanged();
            })
        .property<bool>(
            "bold", [](const Text& t) { return t.bold; },
            [](Text& t, bool v) {
              t.bold = v;
              detail::MarkScreenChanged();
            })
        .property<std::string>(
            "alignment", [](const Text& t) { return kAlignments.NameOf(t.alignment); },
            [](Text& t, std::string s) {
              t.alignment = kAlignments.Parse(s);
              detail::MarkScreenChanged();
            });
  });
  registry.Add<Button>("Button", [](TypeBuilder<Button>& type) {
    type.property<bool>(
        "interactable", [](const Button& b) { return b.interactable; },
        [](Button& b, bool v) {
          b.interactable = v;
          detail::MarkScreenChanged();
        });
  });
}

}  // namespace

Registry& TypeRegistry() {
  static Registry registry = [] {
    Registry r;
    AddBuiltIns(r);
    return r;
  }();
  return registry;
}

}  // namespace engine
