#include "desktop/render/start_check.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "desktop/render/cairo_handles.h"
#include "desktop/render/font_map.h"
#include "desktop/render/skin_figure.h"
#include "desktop/render/text_painter.h"
#include "engine/json_nesting.h"

namespace render {

const std::vector<ScriptSample>& ScriptSamples() {
  static const std::vector<ScriptSample> samples = {
      {"Latin", "Add-ons and skins"},
      {"Cyrillic", "Дополнения и скины"},
      {"Arabic", "الإضافات والسكنات"},
  };
  return samples;
}

std::vector<std::string> MissingFonts() {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8));
  ContextPtr cr(cairo_create(surface.get()));
  std::vector<std::string> missing;
  for (const ScriptSample& sample : ScriptSamples()) {
    PangoLayout* layout = CreateLayout(cr.get());
    PangoFontDescription* font = pango_font_description_from_string(kFontFamily);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, sample.text, -1);
    // Glyphs that no font could supply are drawn as boxes and counted here.
    const int unknown = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    if (unknown > 0) {
      missing.push_back(std::string("no font for ") + sample.script + " text (\"" + sample.text +
                        "\"): install a font that covers it, such as Noto Sans or DejaVu Sans");
    }
  }
  return missing;
}

namespace {
void CollectPictures(const nlohmann::json& object, std::vector<PictureUse>& out) {
  if (!object.is_object()) return;
  if (auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (const auto& component : *components) {
      if (!component.is_object()) continue;
      auto fields = component.find("fields");
      if (fields == component.end() || !fields->is_object()) continue;
      auto drawAs = fields->find("drawAs");
      const bool asSkin = drawAs != fields->end() && drawAs->is_string() &&
                          (*drawAs == "skin-front" || *drawAs == "skin-back");
      for (const char* key : {"sprite", "texture"}) {
        auto value = fields->find(key);
        if (value == fields->end() || !value->is_string()) continue;
        const std::string name = value->get<std::string>();
        if (name.empty()) continue;
        auto known = std::find_if(out.begin(), out.end(), [&](const PictureUse& use) { return use.name == name; });
        if (known == out.end()) {
          out.push_back({name, asSkin && std::string(key) == "texture"});
        } else if (asSkin && std::string(key) == "texture") {
          known->asSkin = true;
        }
      }
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array()) {
    for (const auto& child : *children) CollectPictures(child, out);
  }
}
}  // namespace

std::vector<PictureUse> PicturesNamedIn(const std::string& sceneFile) {
  std::ifstream in(sceneFile, std::ios::binary);
  if (!in) throw std::runtime_error(sceneFile + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  // The pictures are collected recursively: a file nested too deep is
  // refused before it is walked.
  if (auto problem = engine::detail::JsonNestingProblem(content)) throw std::runtime_error(sceneFile + ": " + *problem);
  nlohmann::json scene;
  try {
    scene = nlohmann::json::parse(content);
  } catch (const nlohmann::json::exception& error) {
    throw std::runtime_error(sceneFile + ": not a scene file: " + error.what());
  }
  std::vector<PictureUse> uses;
  if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array()) {
    for (const auto& object : *objects) CollectPictures(object, uses);
  }
  return uses;
}

std::vector<std::string> PictureProblemsIn(const std::string& sceneFile, const std::string& shownAs,
                                           PictureCache& pictures) {
  std::vector<std::string> problems;
  for (const PictureUse& use : PicturesNamedIn(sceneFile)) {
    const PngFacts& facts = pictures.Facts(use.name);
    if (!facts.whole()) {
      problems.push_back(shownAs + ": " + facts.problem);
    } else if (use.asSkin && !IsSkinTexture(facts.width, facts.height)) {
      problems.push_back(shownAs + ": " + NotASkinTexture(use.name, facts.width, facts.height));
    }
  }
  return problems;
}

std::vector<std::string> MissingPictures(const std::vector<std::string>& sceneFiles, PictureCache& pictures) {
  std::vector<std::string> problems;
  for (const std::string& file : sceneFiles) {
    try {
      for (std::string& problem : PictureProblemsIn(file, file, pictures)) problems.push_back(std::move(problem));
    } catch (const std::runtime_error& error) {
      problems.push_back(error.what());
    }
  }
  return problems;
}

}  // namespace render
