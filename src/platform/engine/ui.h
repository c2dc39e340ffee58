// The UI elements of the screens: images, raw images, texts and buttons.
// Every change that shows on screen goes through a setter, so that the
// window knows when it has to draw again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/core.h"

namespace engine {

namespace detail {
// Counts changes that show on screen; the window redraws when it moves.
void MarkScreenChanged();
}  // namespace detail

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) {
    color_ = color;
    detail::MarkScreenChanged();
  }
  // Whether taps on this graphic reach the objects behind it.
  bool raycastTarget = true;

 private:
  Color color_;
};

// A picture (an asset path, or empty for a plain shape) tinted by its
// colour, optionally filled only part-way.
class Image : public Graphic {
 public:
  enum class FillMethod { None, Horizontal, Vertical };
  // The edge a part-way fill grows from: a horizontal fill from the left
  // unless its origin is Right, a vertical one from the bottom unless its
  // origin is Top.
  enum class FillOrigin { Left, Right, Bottom, Top };

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount) {
    fillAmount_ = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
    detail::MarkScreenChanged();
  }
  const std::string& sprite() const { return sprite_; }
  void SetSprite(std::string sprite) {
    sprite_ = std::move(sprite);
    detail::MarkScreenChanged();
  }

  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  float cornerRadius = 0;
  // The way a picture fills the rectangle: stretched, or fitted whole.
  bool preserveAspect = false;

 private:
  float fillAmount_ = 1;
  std::string sprite_;
};

// A picture drawn from a texture as it is; the skin pages use a skin file
// here and draw the character from it.
class RawImage : public Graphic {
 public:
  const std::string& texture() const { return texture_; }
  void SetTexture(std::string texture) {
    texture_ = std::move(texture);
    detail::MarkScreenChanged();
  }
  // How the texture is drawn: "picture" as it is, "skin-front" and
  // "skin-back" as the character the skin file describes.
  std::string drawAs = "picture";

 private:
  std::string texture_;
};

class Text : public Graphic {
 public:
  enum class Alignment { Left, Center, Right };

  const std::string& text() const { return text_; }
  void SetText(std::string text) {
    text_ = std::move(text);
    detail::MarkScreenChanged();
  }

  float fontSize = 28;
  bool bold = false;
  Alignment alignment = Alignment::Center;

 private:
  std::string text_;
};

// A button calls its bindings, in order, on each click.
class Button : public Component {
 public:
  struct Binding {
    std::string description;  // "Controller.NotAd(Canvas/s3)", for messages
    std::function<void()> call;
  };

  void AddBinding(Binding binding) { bindings_.push_back(std::move(binding)); }
  const std::vector<Binding>& bindings() const { return bindings_; }
  // Each binding runs on its own: one that throws is written to the log at
  // error level and the others still run.
  void Click();

  bool interactable = true;

 private:
  std::vector<Binding> bindings_;
};

}  // namespace engine
