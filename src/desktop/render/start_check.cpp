#include "desktop/render/start_check.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "desktop/render/cairo_handles.h"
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
    PangoLayout* layout = pango_cairo_create_layout(cr.get());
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
void CollectPictures(const nlohmann::json& object, std::vector<std::string>& out) {
  if (!object.is_object()) return;
  if (auto components = object.find("components"); components != object.end() && components->is_array()) {
    for (const auto& component : *components) {
      if (!component.is_object()) continue;
      auto fields = component.find("fields");
      if (fields == component.end() || !fields->is_object()) continue;
      for (const char* key : {"sprite", "texture"}) {
        auto value = fields->find(key);
        if (value == fields->end() || !value->is_string()) continue;
        const std::string name = value->get<std::string>();
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end()) out.push_back(name);
      }
    }
  }
  if (auto children = object.find("children"); children != object.end() && children->is_array()) {
    for (const auto& child : *children) CollectPictures(child, out);
  }
}
}  // namespace

std::vector<std::string> PicturesNamedIn(const std::string& sceneFile) {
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
  std::vector<std::string> names;
  if (auto objects = scene.find("objects"); objects != scene.end() && objects->is_array()) {
    for (const auto& object : *objects) CollectPictures(object, names);
  }
  return names;
}

std::vector<std::string> MissingPictures(const std::vector<std::string>& sceneFiles, PictureCache& pictures) {
  std::vector<std::string> problems;
  for (const std::string& file : sceneFiles) {
    std::vector<std::string> names;
    try {
      names = PicturesNamedIn(file);
    } catch (const std::runtime_error& error) {
      problems.push_back(error.what());
      continue;
    }
    for (const std::string& name : names) {
      const std::string problem = pictures.Problem(name);
      if (!problem.empty()) problems.push_back(file + ": " + problem);
    }
  }
  return problems;
}

}  // namespace render
