// The registry of component types: each type with its fields and its
// operations under the names used in the code. Scene files set fields and
// bind buttons through it, and the scenario runner reads and pokes it.
//
// A component class describes itself in a static function:
//
//   static void Describe(engine::TypeBuilder<Controller>& type) {
//     type.ref("LoadingText", &Controller::LoadingText)
//         .value("ads", &Controller::ads)
//         .classValue("interIsShow", &Controller::interIsShow)
//         .op("NotAd", &Controller::NotAd);
//   }
//
// and is added with registry.Add<Controller>("Controller").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/core.h"
#include "platform/engine/object.h"

namespace engine {

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Color,
  Object,         // GameObject*
  Component,      // a component of a given type, found on the named object
  ObjectList,     // std::vector<GameObject*>
  ComponentList,  // std::vector<C*>
};

using FieldValue = std::variant<std::monostate, bool, int, float, std::string, Color>;

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Bool;
  bool classWide = false;

  // Value fields (Bool to Color). For class-wide fields the component
  // argument is ignored and may be null.
  std::function<FieldValue(const engine::Component*)> get;
  std::function<void(engine::Component*, const FieldValue&)> set;

  // Reference fields. findOn picks the referenced component on an object
  // (null when the object has none of the required type); the object field
  // kinds take the object itself.
  std::function<engine::Component*(const GameObject*)> findOn;
  std::function<void(engine::Component*, GameObject*)> setObject;
  std::function<void(engine::Component*, engine::Component*)> setComponent;
  std::function<void(engine::Component*, const std::vector<GameObject*>&)> setObjects;
  std::function<void(engine::Component*, const std::vector<engine::Component*>&)> setComponents;
  // What the reference points at now, as objects (a component reference
  // gives its component's object); null entries for unset references.
  std::function<std::vector<GameObject*>(const engine::Component*)> targets;
  std::string requiredType;  // for messages: "Text", "Image", "Controller"
};

enum class ArgKind { None, Object, Int, Bool };
using OperationArg = std::variant<std::monostate, GameObject*, int, bool>;

struct OperationInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(engine::Component*, const OperationArg&)> invoke;
};

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<engine::Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  const FieldInfo* FindField(const std::string& field) const {
    for (auto& f : fields)
      if (f.name == field) return &f;
    return nullptr;
  }
  const OperationInfo* FindOperation(const std::string& operation) const {
    for (auto& o : operations)
      if (o.name == operation) return &o;
    return nullptr;
  }
};

namespace detail {
template <class V>
constexpr FieldKind ValueKind() {
  if constexpr (std::is_same_v<V, bool>) return FieldKind::Bool;
  else if constexpr (std::is_same_v<V, int>) return FieldKind::Int;
  else if constexpr (std::is_same_v<V, float>) return FieldKind::Float;
  else if constexpr (std::is_same_v<V, std::string>) return FieldKind::String;
  else if constexpr (std::is_same_v<V, Color>) return FieldKind::Color;
  else static_assert(sizeof(V) == 0, "unsupported value field type");
}

// Converts a scene or script value to the field's type; ints widen to
// floats, everything else must match.
template <class V>
V ValueAs(const FieldValue& value) {
  if constexpr (std::is_same_v<V, float>) {
    if (auto* i = std::get_if<int>(&value)) return static_cast<float>(*i);
  }
  if (auto* v = std::get_if<V>(&value)) return *v;
  throw std::invalid_argument("wrong kind of value");
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A value field of each instance.
  template <class V>
  TypeBuilder& value(std::string name, V T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = detail::ValueKind<V>();
    f.get = [member](const engine::Component* c) { return FieldValue(static_cast<const T*>(c)->*member); };
    f.set = [member](engine::Component* c, const FieldValue& v) { static_cast<T*>(c)->*member = detail::ValueAs<V>(v); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A value field reached through a getter and a setter.
  template <class V>
  TypeBuilder& property(std::string name, std::function<V(const T&)> get, std::function<void(T&, V)> set) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = detail::ValueKind<V>();
    f.get = [get](const engine::Component* c) { return FieldValue(get(*static_cast<const T*>(c))); };
    f.set = [set](engine::Component* c, const FieldValue& v) { set(*static_cast<T*>(c), detail::ValueAs<V>(v)); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A class-wide value: one copy for the process, surviving scene loads.
  template <class V>
  TypeBuilder& classValue(std::string name, V* variable) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = detail::ValueKind<V>();
    f.classWide = true;
    f.get = [variable](const engine::Component*) { return FieldValue(*variable); };
    f.set = [variable](engine::Component*, const FieldValue& v) { *variable = detail::ValueAs<V>(v); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A reference to a screen object.
  TypeBuilder& ref(std::string name, GameObject* T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::Object;
    f.requiredType = "GameObject";
    f.setObject = [member](engine::Component* c, GameObject* o) { static_cast<T*>(c)->*member = o; };
    f.targets = [member](const engine::Component* c) {
      return std::vector<GameObject*>{static_cast<const T*>(c)->*member};
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A reference to a component of type C on a screen object.
  template <class C>
  TypeBuilder& ref(std::string name, C* T::*member, std::string requiredType) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::Component;
    f.requiredType = std::move(requiredType);
    f.findOn = [](const GameObject* o) -> engine::Component* { return o ? o->GetComponent<C>() : nullptr; };
    f.setComponent = [member](engine::Component* c, engine::Component* target) {
      static_cast<T*>(c)->*member = dynamic_cast<C*>(target);
    };
    f.targets = [member](const engine::Component* c) {
      C* target = static_cast<const T*>(c)->*member;
      return std::vector<GameObject*>{target ? target->gameObject() : nullptr};
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A list of screen objects.
  TypeBuilder& refList(std::string name, std::vector<GameObject*> T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::ObjectList;
    f.requiredType = "GameObject";
    f.setObjects = [member](engine::Component* c, const std::vector<GameObject*>& list) {
      static_cast<T*>(c)->*member = list;
    };
    f.targets = [member](const engine::Component* c) { return static_cast<const T*>(c)->*member; };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A list of components of type C.
  template <class C>
  TypeBuilder& refList(std::string name, std::vector<C*> T::*member, std::string requiredType) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = FieldKind::ComponentList;
    f.requiredType = std::move(requiredType);
    f.findOn = [](const GameObject* o) -> engine::Component* { return o ? o->GetComponent<C>() : nullptr; };
    f.setComponents = [member](engine::Component* c, const std::vector<engine::Component*>& list) {
      auto& out = static_cast<T*>(c)->*member;
      out.clear();
      for (auto* item : list) out.push_back(dynamic_cast<C*>(item));
    };
    f.targets = [member](const engine::Component* c) {
      std::vector<GameObject*> objects;
      for (C* item : static_cast<const T*>(c)->*member) objects.push_back(item ? item->gameObject() : nullptr);
      return objects;
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& op(std::string name, void (T::*operation)()) {
    info_.operations.push_back({std::move(name), ArgKind::None,
                                [operation](engine::Component* c, const OperationArg&) {
                                  (static_cast<T*>(c)->*operation)();
                                }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*operation)(GameObject*)) {
    info_.operations.push_back({std::move(name), ArgKind::Object,
                                [operation](engine::Component* c, const OperationArg& a) {
                                  (static_cast<T*>(c)->*operation)(std::get<GameObject*>(a));
                                }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*operation)(int)) {
    info_.operations.push_back({std::move(name), ArgKind::Int,
                                [operation](engine::Component* c, const OperationArg& a) {
                                  (static_cast<T*>(c)->*operation)(std::get<int>(a));
                                }});
    return *this;
  }
  TypeBuilder& op(std::string name, void (T::*operation)(bool)) {
    info_.operations.push_back({std::move(name), ArgKind::Bool,
                                [operation](engine::Component* c, const OperationArg& a) {
                                  (static_cast<T*>(c)->*operation)(std::get<bool>(a));
                                }});
    return *this;
  }

 private:
  TypeInfo& info_;
};

class Registry {
 public:
  // Adds a type that describes itself with T::Describe. A name or a class
  // that is already registered is refused (std::logic_error): replacing an
  // entry would leave scenes bound to whichever came last.
  template <class T>
  void Add(const std::string& name) {
    Add<T>(name, [](TypeBuilder<T>& type) { T::Describe(type); });
  }
  template <class T>
  void Add(const std::string& name, const std::function<void(TypeBuilder<T>&)>& describe) {
    if (byName_.count(name)) throw std::logic_error("The type registry already has a type named " + name);
    if (auto known = byType_.find(typeid(T)); known != byType_.end())
      throw std::logic_error("The type registry already has the class of " + name + ", as " + known->second->name);
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) info->create = [] { return std::make_unique<T>(); };
    TypeBuilder<T> builder(*info);
    describe(builder);
    // What a fresh process starts with, for ResetClassWideValues.
    for (const FieldInfo& field : info->fields) {
      if (field.classWide && field.get && field.set) startValues_.emplace_back(&field, field.get(nullptr));
    }
    byType_[info->type] = info.get();
    byName_[name] = std::move(info);
  }

  const TypeInfo* Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
  }
  // The registered type of a live component.
  const TypeInfo* TypeOf(const engine::Component& component) const {
    auto it = byType_.find(typeid(component));
    return it == byType_.end() ? nullptr : it->second;
  }
  std::vector<const TypeInfo*> types() const {
    std::vector<const TypeInfo*> out;
    for (auto& [name, info] : byName_) out.push_back(info.get());
    return out;
  }

  // Puts every registered class-wide value back to what it was when its
  // type was added, as in a process that has just started (a host that
  // runs several sessions in one process, tests).
  void ResetClassWideValues() const {
    for (auto& [field, value] : startValues_) field->set(nullptr, value);
  }

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::vector<std::pair<const FieldInfo*, FieldValue>> startValues_;
};

// The process's registry, with the engine's own UI types already in it.
Registry& TypeRegistry();

}  // namespace engine
