#include "automation/names.h"

#include <functional>

namespace automation {

namespace {

bool IsLive(const engine::GameObject& object) {
  for (const engine::GameObject* o = &object; o; o = o->parent()) {
    if (o->destroyPending()) return false;
  }
  return true;
}

bool IsReference(engine::FieldKind kind) {
  return kind == engine::FieldKind::Object || kind == engine::FieldKind::Component ||
         kind == engine::FieldKind::ObjectList || kind == engine::FieldKind::ComponentList;
}

}  // namespace

bool SplitMember(std::string_view text, std::string& type, std::string& member) {
  size_t dot = text.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size()) return false;
  type = std::string(text.substr(0, dot));
  member = std::string(text.substr(dot + 1));
  return true;
}

std::vector<engine::GameObject*> Names::LiveObjects() const {
  std::vector<engine::GameObject*> out;
  std::function<void(engine::GameObject*)> visit = [&](engine::GameObject* object) {
    if (object->destroyPending()) return;
    out.push_back(object);
    for (auto& child : object->children()) visit(child.get());
  };
  for (auto* root : runtime_.roots()) visit(root);
  return out;
}

std::vector<engine::Component*> Names::LiveComponents(const engine::TypeInfo& type) const {
  std::vector<engine::Component*> out;
  for (auto* object : LiveObjects()) {
    for (auto& component : object->components()) {
      if (registry_.TypeOf(*component) == &type) out.push_back(component.get());
    }
  }
  return out;
}

engine::Component* Names::LiveComponent(const engine::TypeInfo& type) const {
  auto all = LiveComponents(type);
  if (all.empty()) throw NameError("no live " + type.name + " component", true);
  if (all.size() == 1) return all.front();
  std::vector<engine::Component*> active;
  for (auto* component : all) {
    if (component->gameObject()->activeInHierarchy()) active.push_back(component);
  }
  if (active.size() == 1) return active.front();
  std::string where;
  for (auto* component : (active.empty() ? all : active)) {
    where += (where.empty() ? "" : ", ") + component->gameObject()->path();
  }
  if (active.empty()) {
    throw NameError(std::to_string(all.size()) + " " + type.name + " components are live and none is active: " + where,
                    false);
  }
  throw NameError(std::to_string(active.size()) + " active " + type.name + " components: " + where, false);
}

const engine::TypeInfo* Names::FindType(std::string_view name) const { return registry_.Find(std::string(name)); }

const engine::TypeInfo& Names::Type(std::string_view name) const {
  const engine::TypeInfo* type = FindType(name);
  if (!type) throw NameError("no component type " + std::string(name), false);
  return *type;
}

engine::GameObject* Names::ByReference(const engine::TypeInfo& type, std::string_view fieldName,
                                       std::string_view name) const {
  const engine::FieldInfo* field = type.FindField(std::string(fieldName));
  if (!field) throw NameError(type.name + " has no field " + std::string(fieldName), false);
  if (!IsReference(field->kind)) {
    throw NameError(std::string(name) + " is a value field, not a reference to an object", false);
  }
  engine::Component* owner = LiveComponent(type);
  std::vector<engine::GameObject*> targets = field->targets(owner);
  std::vector<engine::GameObject*> set;
  for (auto* target : targets) {
    if (target) set.push_back(target);
  }
  if (set.empty()) throw NameError(std::string(name) + " is not set", true);
  if (set.size() > 1) {
    throw NameError(std::string(name) + " is a list of " + std::to_string(set.size()) + " objects, not one object",
                    false);
  }
  if (!IsLive(*set.front())) throw NameError(std::string(name) + " points to an object that is being destroyed", true);
  return set.front();
}

engine::GameObject* Names::Object(std::string_view name) const {
  if (name.empty()) throw NameError("an empty NAME", false);
  if (name.find('/') != std::string_view::npos) {
    engine::GameObject* object = runtime_.FindByPath(std::string(name));
    if (!object || !IsLive(*object)) throw NameError("no object at the path " + std::string(name), true);
    return object;
  }
  std::string typeName, member;
  if (SplitMember(name, typeName, member)) {
    if (const engine::TypeInfo* type = FindType(typeName)) return ByReference(*type, member, name);
  }
  if (const engine::TypeInfo* type = FindType(name)) return LiveComponent(*type)->gameObject();

  std::vector<engine::GameObject*> matches;
  for (auto* object : LiveObjects()) {
    if (object->name() == name) matches.push_back(object);
  }
  if (matches.empty()) throw NameError("no object, component type or reference is named " + std::string(name), true);
  if (matches.size() > 1) {
    std::string where;
    for (auto* object : matches) where += (where.empty() ? "" : ", ") + object->path();
    throw NameError(std::to_string(matches.size()) + " objects are named " + std::string(name) + ": " + where, false);
  }
  return matches.front();
}

}  // namespace automation
