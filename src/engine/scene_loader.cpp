#include "engine/scene_loader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/error_text.h"
#include "engine/json_nesting.h"
#include "platform/engine/color.h"
#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/ui.h"

namespace engine::detail {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The largest position or size of a rect, in canvas units (the canvas is
// 540 x 960).
constexpr int kMaxRectUnits = 100000;

std::optional<json> ReadJson(const std::string& path, const std::string& display, std::vector<std::string>& problems) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    problems.push_back(display + ": cannot read: No such file or directory");
    return std::nullopt;
  }
  if (!fs::is_regular_file(path, ec)) {
    problems.push_back(display + ": cannot read: not a regular file");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back(display + ": cannot read: " + detail::ErrorText(errno));
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  if (auto problem = JsonNestingProblem(content)) {
    problems.push_back(display + ": " + *problem);
    return std::nullopt;
  }
  try {
    return json::parse(content);
  } catch (const json::exception& e) {
    problems.push_back(display + ": bad JSON: " + e.what());
    return std::nullopt;
  }
}

std::string KindName(const json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "a boolean";
  if (value.is_number_integer()) return "an integer";
  if (value.is_number()) return "a number";
  if (value.is_string()) return "a text";
  if (value.is_array()) return "a list";
  return "an object";
}

const char* ExpectedFor(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool: return "a boolean";
    case FieldKind::Int: return "an integer";
    case FieldKind::Float: return "a number";
    case FieldKind::String: return "a text";
    case FieldKind::Color: return "a colour text";
    case FieldKind::Object:
    case FieldKind::Component: return "an object path";
    case FieldKind::ObjectList:
    case FieldKind::ComponentList: return "a list of object paths";
  }
  return "a value";
}

// A JSON value as the field's value, or an error text.
std::variant<FieldValue, std::string> ToFieldValue(FieldKind kind, const json& value) {
  auto wrong = [&] { return std::string("expected ") + ExpectedFor(kind) + ", found " + KindName(value); };
  switch (kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) return wrong();
      return FieldValue(value.get<bool>());
    case FieldKind::Int: {
      if (!value.is_number_integer()) return wrong();
      const auto number = value.get<long long>();
      if (number < INT_MIN || number > INT_MAX) return std::string("integer out of range");
      return FieldValue(static_cast<int>(number));
    }
    case FieldKind::Float: {
      if (!value.is_number()) return wrong();
      const double number = value.get<double>();
      if (!(std::fabs(number) <= std::numeric_limits<float>::max())) return std::string("number out of range");
      return FieldValue(static_cast<float>(number));
    }
    case FieldKind::String:
      if (!value.is_string()) return wrong();
      return FieldValue(value.get<std::string>());
    case FieldKind::Color: {
      if (!value.is_string()) return wrong();
      auto color = ParseColor(value.get<std::string>());
      if (!color) return "bad colour \"" + value.get<std::string>() + "\": expected " + std::string(kColorForms);
      return FieldValue(*color);
    }
    default: return wrong();
  }
}

class Builder {
 public:
  Builder(std::string display, const Registry& registry, std::vector<std::string>& problems)
      : display_(std::move(display)), registry_(registry), problems_(problems) {}

  std::optional<SceneBuild> Build(const json& scene) {
    const std::size_t before = problems_.size();
    if (!scene.is_object()) {
      problems_.push_back(display_ + ": expected an object with \"objects\"");
      return std::nullopt;
    }
    for (auto& [key, value] : scene.items()) {
      if (key != "objects") Problem("scene", "unknown key \"" + key + "\"");
    }
    auto objects = scene.find("objects");
    if (objects == scene.end() || !objects->is_array()) {
      Problem("scene", "\"objects\" must be a list of objects");
      return std::nullopt;
    }
    for (std::size_t i = 0; i < objects->size(); ++i) {
      if (auto root = BuildObject((*objects)[i], "", i)) build_.roots.push_back(std::move(root));
    }
    // Second pass: every object exists, so references resolve.
    for (auto& pending : pending_) ResolveComponent(pending);
    if (problems_.size() != before) return std::nullopt;
    return std::move(build_);
  }

 private:
  struct PendingComponent {
    Component* component;
    const TypeInfo* type;
    const json* node;
    std::string where;  // "object Canvas/s2: component Share"
  };

  void Problem(const std::string& where, const std::string& what) {
    problems_.push_back(display_ + ": " + where + ": " + what);
  }

  std::unique_ptr<GameObject> BuildObject(const json& node, const std::string& parentPath, std::size_t index) {
    const std::string fallback = (parentPath.empty() ? "" : parentPath + "/") + "#" + std::to_string(index + 1);
    if (!node.is_object()) {
      Problem("object " + fallback, "expected an object, found " + KindName(node));
      return nullptr;
    }
    auto nameIt = node.find("name");
    if (nameIt == node.end() || !nameIt->is_string() || nameIt->get<std::string>().empty()) {
      Problem("object " + fallback, "\"name\" must be a text that is not empty");
      return nullptr;
    }
    const std::string name = nameIt->get<std::string>();
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = "object " + path;
    if (name.find('/') != std::string::npos) Problem(where, "a name cannot contain '/'");
    auto object = std::make_unique<GameObject>(name);
    for (auto& [key, value] : node.items()) {
      if (key == "name") continue;
      if (key == "active") {
        if (value.is_boolean()) object->SetActive(value.get<bool>());
        else Problem(where, "field active: expected a boolean, found " + KindName(value));
      } else if (key == "rect") {
        ReadRect(*object, value, where);
      } else if (key == "components") {
        if (!value.is_array()) {
          Problem(where, "components: expected a list, found " + KindName(value));
          continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i) AddComponentFrom(*object, value[i], where, i);
      } else if (key == "children") {
        if (!value.is_array()) {
          Problem(where, "children: expected a list, found " + KindName(value));
          continue;
        }
        for (std::size_t i = 0; i < value.size(); ++i) {
          if (auto child = BuildObject(value[i], path, i)) object->AddChild(std::move(child));
        }
      } else {
        Problem(where, "unknown key \"" + key + "\"");
      }
    }
    return object;
  }

  void ReadRect(GameObject& object, const json& value, const std::string& where) {
    if (!value.is_object()) {
      Problem(where, "rect: expected an object, found " + KindName(value));
      return;
    }
    RectTransform rect;
    for (auto& [key, item] : value.items()) {
      if (key == "stretch") {
        if (item.is_boolean()) rect.stretch = item.get<bool>();
        else Problem(where, "rect: field stretch: expected a boolean, found " + KindName(item));
        continue;
      }
      float* target = key == "x" ? &rect.localPosition.x
                      : key == "y" ? &rect.localPosition.y
                      : key == "w" ? &rect.size.x
                      : key == "h" ? &rect.size.y
                                   : nullptr;
      if (!target) {
        Problem(where, "rect: unknown key \"" + key + "\"");
      } else if (!item.is_number()) {
        Problem(where, "rect: field " + key + ": expected a number, found " + KindName(item));
      } else {
        // Far beyond any screen, and small enough that the drawing's
        // whole-number units never overflow.
        const double number = item.get<double>();
        const bool isSize = key == "w" || key == "h";
        if (isSize && number < 0) {
          Problem(where, "rect: field " + key + ": must not be negative");
        } else if (!(std::fabs(number) <= kMaxRectUnits)) {
          Problem(where, "rect: field " + key + ": must be from " + (isSize ? "0" : "-" + std::to_string(kMaxRectUnits)) +
                             " to " + std::to_string(kMaxRectUnits) + " units");
        } else {
          *target = static_cast<float>(number);
        }
      }
    }
    object.SetRect(rect);
  }

  void AddComponentFrom(GameObject& object, const json& node, const std::string& where, std::size_t index) {
    const std::string fallback = where + ": component #" + std::to_string(index + 1);
    if (!node.is_object()) {
      Problem(fallback, "expected an object, found " + KindName(node));
      return;
    }
    auto typeIt = node.find("type");
    if (typeIt == node.end() || !typeIt->is_string()) {
      Problem(fallback, "\"type\" must be a text");
      return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const std::string componentWhere = where + ": component " + typeName;
    const TypeInfo* type = registry_.Find(typeName);
    if (!type) {
      Problem(componentWhere, "no such component type");
      return;
    }
    if (!type->create) {
      Problem(componentWhere, "this type cannot be created from a scene");
      return;
    }
    for (auto& [key, value] : node.items()) {
      if (key != "type" && key != "fields" && key != "onClick") Problem(componentWhere, "unknown key \"" + key + "\"");
    }
    Component* component = object.AddComponent(type->create());
    pending_.push_back({component, type, &node, componentWhere});
  }

  // The object at a path of the scene being built; `ambiguous` is set when
  // siblings of the same name make the path name more than one object.
  GameObject* Resolve(const std::string& path, bool* ambiguous = nullptr) const {
    if (ambiguous) *ambiguous = false;
    if (path.empty()) return nullptr;
    std::vector<std::string> parts;
    for (std::size_t start = 0;;) {
      const std::size_t slash = path.find('/', start);
      parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    std::vector<GameObject*> level;
    for (auto& root : build_.roots) level.push_back(root.get());
    GameObject* found = nullptr;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      int matches = 0;
      found = nullptr;
      for (GameObject* candidate : level) {
        if (candidate->name() == parts[i]) {
          if (!found) found = candidate;
          ++matches;
        }
      }
      if (!found) return nullptr;
      if (matches > 1 && ambiguous) *ambiguous = true;
      level.clear();
      for (auto& child : found->children()) level.push_back(child.get());
    }
    return found;
  }

  GameObject* ResolveOrProblem(const std::string& path, const std::string& where, const std::string& what) {
    bool ambiguous = false;
    GameObject* found = Resolve(path, &ambiguous);
    if (!found) Problem(where, what + "no object \"" + path + "\"");
    else if (ambiguous) {
      Problem(where, what + "\"" + path + "\" names more than one object");
      return nullptr;
    }
    return found;
  }

  // An object named by a path, or a problem; `null` gives a null object.
  bool ResolvePath(const json& value, const std::string& where, GameObject*& out) {
    out = nullptr;
    if (value.is_null()) return true;
    if (!value.is_string()) {
      Problem(where, "expected an object path, found " + KindName(value));
      return false;
    }
    out = ResolveOrProblem(value.get<std::string>(), where, "");
    return out != nullptr;
  }

  bool ResolveComponentRef(const json& value, const FieldInfo& field, const std::string& where, Component*& out) {
    out = nullptr;
    GameObject* object = nullptr;
    if (!ResolvePath(value, where, object)) return false;
    if (!object) return true;
    out = field.findOn(object);
    if (!out) {
      Problem(where, "object \"" + value.get<std::string>() + "\" has no " + field.requiredType);
      return false;
    }
    return true;
  }

  void ResolveComponent(PendingComponent& pending) {
    const json& node = *pending.node;
    if (auto fields = node.find("fields"); fields != node.end()) {
      if (!fields->is_object()) {
        Problem(pending.where, "fields: expected an object, found " + KindName(*fields));
      } else {
        for (auto& [name, value] : fields->items()) SetField(pending, name, value);
      }
    }
    if (auto onClick = node.find("onClick"); onClick != node.end()) {
      auto* button = dynamic_cast<Button*>(pending.component);
      if (!button) {
        Problem(pending.where, "onClick: only a Button has click bindings");
      } else if (!onClick->is_array()) {
        Problem(pending.where, "onClick: expected a list, found " + KindName(*onClick));
      } else {
        for (std::size_t i = 0; i < onClick->size(); ++i)
          AddBinding(*button, (*onClick)[i], pending.where + ": onClick " + std::to_string(i + 1));
      }
    }
  }

  void SetField(PendingComponent& pending, const std::string& name, const json& value) {
    const std::string where = pending.where + ": field " + name;
    const FieldInfo* field = pending.type->FindField(name);
    if (!field) {
      Problem(where, "no such field");
      return;
    }
    Component* component = pending.component;
    switch (field->kind) {
      case FieldKind::Object: {
        GameObject* object = nullptr;
        if (ResolvePath(value, where, object)) field->setObject(component, object);
        return;
      }
      case FieldKind::Component: {
        Component* target = nullptr;
        if (ResolveComponentRef(value, *field, where, target)) field->setComponent(component, target);
        return;
      }
      case FieldKind::ObjectList:
      case FieldKind::ComponentList: {
        if (!value.is_array()) {
          Problem(where, "expected a list of object paths, found " + KindName(value));
          return;
        }
        bool ok = true;
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (std::size_t i = 0; i < value.size(); ++i) {
          const std::string itemWhere = where + ": item " + std::to_string(i + 1);
          if (field->kind == FieldKind::ObjectList) {
            GameObject* object = nullptr;
            ok = ResolvePath(value[i], itemWhere, object) && ok;
            objects.push_back(object);
          } else {
            Component* target = nullptr;
            ok = ResolveComponentRef(value[i], *field, itemWhere, target) && ok;
            components.push_back(target);
          }
        }
        if (!ok) return;
        if (field->kind == FieldKind::ObjectList) field->setObjects(component, objects);
        else field->setComponents(component, components);
        return;
      }
      default: break;
    }
    auto converted = ToFieldValue(field->kind, value);
    if (auto* error = std::get_if<std::string>(&converted)) {
      Problem(where, *error);
      return;
    }
    FieldValue fieldValue = std::get<FieldValue>(converted);
    if (field->classWide) {
      build_.classWideSets.push_back([field, fieldValue] { field->set(nullptr, fieldValue); });
      return;
    }
    try {
      field->set(component, fieldValue);
    } catch (const std::exception& e) {
      Problem(where, std::string("bad value: ") + e.what());
    }
  }

  void AddBinding(Button& button, const json& node, const std::string& where) {
    if (!node.is_object()) {
      Problem(where, "expected an object, found " + KindName(node));
      return;
    }
    for (auto& [key, value] : node.items()) {
      if (key != "target" && key != "type" && key != "op" && key != "arg") Problem(where, "unknown key \"" + key + "\"");
    }
    auto targetIt = node.find("target");
    auto opIt = node.find("op");
    if (targetIt == node.end() || !targetIt->is_string()) {
      Problem(where, "\"target\" must be an object path");
      return;
    }
    if (opIt == node.end() || !opIt->is_string()) {
      Problem(where, "\"op\" must be a text");
      return;
    }
    const std::string targetPath = targetIt->get<std::string>();
    const std::string op = opIt->get<std::string>();
    GameObject* target = ResolveOrProblem(targetPath, where, "target: ");
    if (!target) return;
    const json* arg = node.contains("arg") ? &node["arg"] : nullptr;
    auto typeIt = node.find("type");

    if (typeIt == node.end()) {
      if (op != "SetActive") {
        Problem(where, "\"type\" is missing (only SetActive needs none)");
        return;
      }
      if (!arg || !arg->is_boolean()) {
        Problem(where, "SetActive: \"arg\" must be true or false");
        return;
      }
      const bool active = arg->get<bool>();
      std::weak_ptr<void> alive = target->lifeToken();
      const std::string description = targetPath + ".SetActive(" + (active ? "true" : "false") + ")";
      button.AddBinding({description, [target, alive, active, description] {
                           if (alive.expired()) {
                             log::Warning("Button binding " + description + ": the object is gone");
                             return;
                           }
                           target->SetActive(active);
                         }});
      return;
    }
    if (!typeIt->is_string()) {
      Problem(where, "\"type\" must be a text");
      return;
    }
    const std::string typeName = typeIt->get<std::string>();
    const TypeInfo* type = registry_.Find(typeName);
    if (!type) {
      Problem(where, "type: no such component type " + typeName);
      return;
    }
    Component* component = nullptr;
    for (auto& candidate : target->components()) {
      if (registry_.TypeOf(*candidate) == type) {
        component = candidate.get();
        break;
      }
    }
    if (!component) {
      Problem(where, "target: object \"" + targetPath + "\" has no " + typeName);
      return;
    }
    const OperationInfo* operation = type->FindOperation(op);
    if (!operation) {
      Problem(where, "op: no such operation " + typeName + "." + op);
      return;
    }
    OperationArg value;
    std::string argText;
    std::weak_ptr<void> argAlive;
    bool argIsObject = false;
    switch (operation->arg) {
      case ArgKind::None:
        if (arg && !arg->is_null()) {
          Problem(where, "arg: " + typeName + "." + op + " takes no argument");
          return;
        }
        break;
      case ArgKind::Object: {
        GameObject* object = nullptr;
        if (!arg || !arg->is_string()) {
          Problem(where, "arg: " + typeName + "." + op + " takes an object path");
          return;
        }
        object = ResolveOrProblem(arg->get<std::string>(), where, "arg: ");
        if (!object) return;
        value = object;
        argText = arg->get<std::string>();
        argAlive = object->lifeToken();
        argIsObject = true;
        break;
      }
      case ArgKind::Int: {
        if (!arg || !arg->is_number_integer()) {
          Problem(where, "arg: " + typeName + "." + op + " takes an integer");
          return;
        }
        const auto number = arg->get<long long>();
        if (number < INT_MIN || number > INT_MAX) {
          Problem(where, "arg: integer out of range");
          return;
        }
        value = static_cast<int>(number);
        argText = std::to_string(number);
        break;
      }
      case ArgKind::Bool:
        if (!arg || !arg->is_boolean()) {
          Problem(where, "arg: " + typeName + "." + op + " takes true or false");
          return;
        }
        value = arg->get<bool>();
        argText = arg->get<bool>() ? "true" : "false";
        break;
    }
    const std::string description = typeName + "." + op + "(" + argText + ")";
    std::weak_ptr<void> alive = component->lifeToken();
    button.AddBinding({description, [component, alive, operation, value, argAlive, argIsObject, description] {
                         if (alive.expired()) {
                           log::Warning("Button binding " + description + ": the component is gone");
                           return;
                         }
                         OperationArg call = value;
                         if (argIsObject && argAlive.expired()) call = static_cast<GameObject*>(nullptr);
                         operation->invoke(component, call);
                       }});
  }

  std::string display_;
  const Registry& registry_;
  std::vector<std::string>& problems_;
  SceneBuild build_;
  std::vector<PendingComponent> pending_;
};

}  // namespace

std::map<int, std::string> ReadSceneList(const std::string& listPath, std::vector<std::string>& problems) {
  std::map<int, std::string> list;
  const std::string display = SceneDisplayName(listPath, listPath);
  auto document = ReadJson(listPath, display, problems);
  if (!document) return list;
  auto scenes = document->is_object() ? document->find("scenes") : document->end();
  if (!document->is_object() || scenes == document->end() || !scenes->is_object()) {
    problems.push_back(display + ": expected { \"scenes\": { \"NUMBER\": \"FILE\", ... } }");
    return list;
  }
  for (auto& [key, value] : scenes->items()) {
    int number = 0;
    std::size_t used = 0;
    try {
      number = std::stoi(key, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    if (used == 0 || used != key.size() || number < 0) {
      problems.push_back(display + ": scene \"" + key + "\": the key must be a scene number");
      continue;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
      problems.push_back(display + ": scene " + key + ": expected a file name");
      continue;
    }
    list[number] = value.get<std::string>();
  }
  return list;
}

std::string SceneFilePath(const std::string& listPath, const std::string& entry) {
  return files::Combine(fs::path(listPath).parent_path().string(), entry);
}

std::string SceneDisplayName(const std::string& listPath, const std::string& path) {
  const fs::path folder = fs::path(listPath).parent_path();
  const fs::path file(path);
  if (!listPath.empty() && file.parent_path() == folder && !folder.filename().empty())
    return (folder.filename() / file.filename()).string();
  return path;
}

std::optional<SceneBuild> BuildScene(const std::string& path, const std::string& displayName,
                                     const Registry& registry, std::vector<std::string>& problems) {
  auto document = ReadJson(path, displayName, problems);
  if (!document) return std::nullopt;
  Builder builder(displayName, registry, problems);
  return builder.Build(*document);
}

}  // namespace engine::detail
