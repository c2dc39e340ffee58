#include "desktop/render/world_painter.h"

#include <algorithm>
#include <cmath>

#include "desktop/render/draw_order.h"
#include "desktop/render/shapes.h"
#include "desktop/render/skin_figure.h"
#include "desktop/render/text_painter.h"

namespace render {

namespace {
// Larger pictures (a rare, very long strip) are scaled as they are drawn,
// so that one of them cannot take the whole cache.
constexpr double kMaxCachedPixels = 4096.0 * 4096.0;
}  // namespace

Box FilledPart(const Box& box, engine::Image::FillMethod method, engine::Image::FillOrigin origin, float amount) {
  const double fill = std::clamp(static_cast<double>(amount), 0.0, 1.0);
  switch (method) {
    case engine::Image::FillMethod::Horizontal:
      if (origin == engine::Image::FillOrigin::Right) return {box.x + box.w * (1 - fill), box.y, box.w * fill, box.h};
      return {box.x, box.y, box.w * fill, box.h};
    case engine::Image::FillMethod::Vertical:
      if (origin == engine::Image::FillOrigin::Top) return {box.x, box.y, box.w, box.h * fill};
      return {box.x, box.y + box.h * (1 - fill), box.w, box.h * fill};
    case engine::Image::FillMethod::None:
      break;
  }
  return box;
}

Box FittedBox(const Box& box, double pictureWidth, double pictureHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return box;
  const double scale = std::min(box.w / pictureWidth, box.h / pictureHeight);
  const double w = pictureWidth * scale;
  const double h = pictureHeight * scale;
  return {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
}

std::vector<std::string> PicturesDrawnBy(const std::vector<engine::GameObject*>& roots) {
  std::vector<std::string> names;
  auto add = [&names](const std::string& name) {
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  VisitInDrawOrder(roots, [&](engine::GameObject& object, const Box&) {
    for (const auto& component : object.components()) {
      if (auto* image = dynamic_cast<const engine::Image*>(component.get())) {
        add(image->sprite());
      } else if (auto* raw = dynamic_cast<const engine::RawImage*>(component.get())) {
        add(raw->texture());
      }
    }
  });
  return names;
}

void WorldPainter::Draw(cairo_t* cr, const std::vector<engine::GameObject*>& roots,
                        const engine::GameObject* pressed) {
  VisitInDrawOrder(roots, [&](engine::GameObject& object, const Box& box) {
    const bool isPressed = &object == pressed;
    for (const auto& component : object.components()) {
      if (auto* image = dynamic_cast<const engine::Image*>(component.get())) {
        DrawImage(cr, *image, box, isPressed);
      } else if (auto* raw = dynamic_cast<const engine::RawImage*>(component.get())) {
        DrawRawImage(cr, *raw, box, isPressed);
      } else if (auto* text = dynamic_cast<const engine::Text*>(component.get())) {
        DrawText(cr, *text, box, isPressed);
      }
    }
  });
}

void WorldPainter::DrawImage(cairo_t* cr, const engine::Image& image, const Box& box, bool pressed) {
  const engine::Color color = pressed ? Pressed(image.color()) : image.color();
  const Box shown = FilledPart(box, image.fillMethod, image.fillOrigin, image.fillAmount());
  if (shown.w <= 0 || shown.h <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, shown.x, shown.y, shown.w, shown.h);
  cairo_clip(cr);
  if (image.sprite().empty()) {
    FillRoundedRect(cr, box, image.cornerRadius, color);
  } else {
    if (image.cornerRadius > 0) {
      RoundedRectPath(cr, box, image.cornerRadius);
      cairo_clip(cr);
    }
    DrawPicture(cr, image.sprite(), color, box, image.preserveAspect);
  }
  cairo_restore(cr);
}

void WorldPainter::DrawRawImage(cairo_t* cr, const engine::RawImage& image, const Box& box, bool pressed) {
  const engine::Color color = pressed ? Pressed(image.color()) : image.color();
  if (image.texture().empty()) {
    FillRoundedRect(cr, box, 0, color);
    return;
  }
  const bool skin = image.drawAs == "skin-front" || image.drawAs == "skin-back";
  if (!skin) {
    DrawPicture(cr, image.texture(), color, box, false);
    return;
  }
  cairo_surface_t* texture = pictures_.Tinted(image.texture(), color);
  if (!texture) {
    DrawUnavailable(cr, image.texture(), box);
    return;
  }
  const int width = cairo_image_surface_get_width(texture);
  const int height = cairo_image_surface_get_height(texture);
  if (!IsSkinTexture(width, height)) {
    problems_.insert(NotASkinTexture(image.texture(), width, height));
    DrawMissing(cr, image.texture(), box);
    return;
  }
  DrawSkinFigure(cr, texture, image.drawAs == "skin-back" ? SkinSide::Back : SkinSide::Front, box);
}

void WorldPainter::DrawText(cairo_t* cr, const engine::Text& text, const Box& box, bool pressed) {
  TextStyle style;
  style.fontSize = text.fontSize;
  style.bold = text.bold;
  style.color = pressed ? Pressed(text.color()) : text.color();
  // A screen's text keeps to the edge its alignment names, in whatever
  // direction its words read: a right-to-left layout turns the alignment
  // itself, so that Arabic and Latin texts of a mirrored row line up.
  style.align = text.alignment == engine::Text::Alignment::Left    ? TextAlign::Left
                : text.alignment == engine::Text::Alignment::Right ? TextAlign::Right
                                                                   : TextAlign::Center;
  render::DrawText(cr, text.text(), style, box);
}

void WorldPainter::DrawPicture(cairo_t* cr, const std::string& name, engine::Color tint, const Box& box,
                               bool preserveAspect) {
  // The size comes from the file's header: a screen drawn again from its
  // scaled copies needs the decoded picture no more.
  const PngFacts& facts = pictures_.Facts(name);
  if (!facts.whole()) {
    DrawMissing(cr, name, box);
    return;
  }
  const double width = facts.width;
  const double height = facts.height;
  const Box target = preserveAspect ? FittedBox(box, width, height) : box;
  if (target.w <= 0 || target.h <= 0) return;

  // Where the picture lands on the device. Under a plain scale and shift
  // (the window's and the screenshots' case) the scaled picture is taken
  // from the cache and put down pixel for pixel.
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  const bool axisAligned = matrix.xy == 0 && matrix.yx == 0 && matrix.xx > 0 && matrix.yy > 0;
  double left = target.x, top = target.y, right = target.x + target.w, bottom = target.y + target.h;
  cairo_user_to_device(cr, &left, &top);
  cairo_user_to_device(cr, &right, &bottom);
  const double deviceWidth = right - left;
  const double deviceHeight = bottom - top;
  if (axisAligned && deviceWidth * deviceHeight <= kMaxCachedPixels) {
    const double originX = std::floor(left);
    const double originY = std::floor(top);
    const PictureCache::Placement placement{deviceWidth, deviceHeight, left - originX, top - originY};
    cairo_surface_t* scaled = pictures_.Scaled(name, tint, placement);
    if (!scaled) {
      DrawUnavailable(cr, name, box);
      return;
    }
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, scaled, originX, originY);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    return;
  }

  cairo_surface_t* picture = pictures_.Tinted(name, tint);
  if (!picture) {
    DrawUnavailable(cr, name, box);
    return;
  }
  PaintPicture(cr, picture, target);
}

void WorldPainter::DrawUnavailable(cairo_t* cr, const std::string& name, const Box& box) {
  // A picture still being decoded is left out of a frame that is not
  // shown; one that cannot be decoded is marked.
  if (!pictures_.Pending(name)) DrawMissing(cr, name, box);
}

void WorldPainter::DrawMissing(cairo_t* cr, const std::string& name, const Box& box) {
  const std::string problem = pictures_.Problem(name);
  if (!problem.empty()) problems_.insert(problem);
  // A loud box with a cross, so a missing picture is seen at once.
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 0, 1);
  cairo_rectangle(cr, box.x, box.y, box.w, box.h);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_move_to(cr, box.x, box.y);
  cairo_line_to(cr, box.x + box.w, box.y + box.h);
  cairo_move_to(cr, box.x + box.w, box.y);
  cairo_line_to(cr, box.x, box.y + box.h);
  cairo_stroke(cr);
  TextStyle style;
  style.fontSize = 16;
  style.color = {0, 0, 0, 1};
  render::DrawText(cr, name, style, box);
  cairo_restore(cr);
}

}  // namespace render
