// Resolves the NAMEs of a script to the world's objects and components,
// through the registry of component types:
//   Type.field  the object that the reference field of the live component
//               of Type points to (a component reference gives its object);
//   Type        the object that carries the live component of Type;
//   a/b/c       an object path from a scene root;
//   name        the one live object with that name.
// The live component of a type is its only live component or, among
// several, the only one whose object is active in the hierarchy.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime.h"
#include "platform/engine.h"

namespace automation {

// A NAME that does not resolve. `nothing` tells a NAME that names nothing
// yet (its scene may still load) from one that can never resolve (several
// candidates, an unknown field, a value field used as a reference).
class NameError : public std::runtime_error {
 public:
  NameError(std::string message, bool nothing) : std::runtime_error(std::move(message)), nothing_(nothing) {}
  bool nothing() const { return nothing_; }

 private:
  bool nothing_;
};

class Names {
 public:
  Names(engine::Runtime& runtime, const engine::Registry& registry) : runtime_(runtime), registry_(registry) {}

  // Every object of the world that is not about to be destroyed, in scene
  // order (parents before children).
  std::vector<engine::GameObject*> LiveObjects() const;
  // Every live component of the type.
  std::vector<engine::Component*> LiveComponents(const engine::TypeInfo& type) const;
  // The live component of the type. Throws NameError.
  engine::Component* LiveComponent(const engine::TypeInfo& type) const;
  // The registered type with this name, or null.
  const engine::TypeInfo* FindType(std::string_view name) const;
  // A registered type by name; NameError (never "nothing") when there is
  // none.
  const engine::TypeInfo& Type(std::string_view name) const;

  // The object a NAME stands for. Throws NameError.
  engine::GameObject* Object(std::string_view name) const;

 private:
  engine::GameObject* ByReference(const engine::TypeInfo& type, std::string_view field, std::string_view name) const;

  engine::Runtime& runtime_;
  const engine::Registry& registry_;
};

// "Type.member" split at its first dot; false when there is no dot or
// either side is empty.
bool SplitMember(std::string_view text, std::string& type, std::string& member);

}  // namespace automation
