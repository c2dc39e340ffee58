// Value fields of the registered component types as scripts reach them:
// `Type.field` for a field of the live component of Type, or for a
// class-wide field, which needs no component at all.
#pragma once

#include <string>

#include "automation/names.h"
#include "automation/words.h"
#include "platform/engine.h"

namespace automation {

struct ValueField {
  const engine::TypeInfo* type = nullptr;
  const engine::FieldInfo* field = nullptr;
  std::string name;  // "Type.field"
};

// The value field named `Type.field`. Throws ScriptError (a reference field,
// an unknown type or field).
ValueField FindValueField(const engine::Registry& registry, const std::string& name);

// The script's text as a value of the field's kind. Throws ScriptError.
engine::FieldValue ParseFieldValue(const ValueField& field, const Word& value);

// The component whose field is meant: null for a class-wide field. Throws
// NameError when there is no single live component.
engine::Component* FieldOwner(const Names& names, const ValueField& field);

// Whether two values of the field are the same (numbers within 1e-6).
bool SameValue(const engine::FieldValue& a, const engine::FieldValue& b);

const char* KindName(engine::FieldKind kind);

}  // namespace automation
