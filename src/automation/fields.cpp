#include "automation/fields.h"

#include <cmath>
#include <cstdint>

#include "automation/script_error.h"
#include "automation/values.h"
#include "platform/engine/color.h"

namespace automation {

const char* KindName(engine::FieldKind kind) {
  switch (kind) {
    case engine::FieldKind::Bool: return "true or false";
    case engine::FieldKind::Int: return "a whole number";
    case engine::FieldKind::Float: return "a number";
    case engine::FieldKind::String: return "a text";
    case engine::FieldKind::Color: return "a colour such as #RRGGBB";
    case engine::FieldKind::Object: return "a reference to an object";
    case engine::FieldKind::Component: return "a reference to a component";
    case engine::FieldKind::ObjectList: return "a list of objects";
    case engine::FieldKind::ComponentList: return "a list of components";
  }
  return "a value";
}

ValueField FindValueField(const engine::Registry& registry, const std::string& name) {
  std::string typeName, fieldName;
  if (!SplitMember(name, typeName, fieldName)) {
    throw ScriptError("expected Type.field, not " + QuoteAlways(name));
  }
  const engine::TypeInfo* type = registry.Find(typeName);
  if (!type) throw ScriptError("no component type " + typeName);
  const engine::FieldInfo* field = type->FindField(fieldName);
  if (!field) throw ScriptError(typeName + " has no field " + fieldName);
  if (!field->get || !field->set) {
    throw ScriptError(name + " is " + KindName(field->kind) + ", not a value field");
  }
  return {type, field, name};
}

engine::FieldValue ParseFieldValue(const ValueField& field, const Word& value) {
  const std::string& text = value.text;
  auto wrong = [&]() -> ScriptError {
    return ScriptError(field.name + " takes " + KindName(field.field->kind) + ", not " + QuoteAlways(text));
  };
  switch (field.field->kind) {
    case engine::FieldKind::Bool:
      if (auto b = ParseBool(text)) return *b;
      throw wrong();
    case engine::FieldKind::Int:
      if (auto i = ParseInteger(text); i && *i >= INT32_MIN && *i <= INT32_MAX) return static_cast<int>(*i);
      throw wrong();
    case engine::FieldKind::Float:
      if (auto d = ParseNumber(text)) return static_cast<float>(*d);
      throw wrong();
    case engine::FieldKind::String:
      return text;
    case engine::FieldKind::Color:
      if (auto c = engine::ParseColor(text)) return *c;
      throw wrong();
    default:
      throw wrong();
  }
}

engine::Component* FieldOwner(const Names& names, const ValueField& field) {
  if (field.field->classWide) return nullptr;
  return names.LiveComponent(*field.type);
}

bool SameValue(const engine::FieldValue& a, const engine::FieldValue& b) {
  if (auto* x = std::get_if<float>(&a)) {
    if (auto* y = std::get_if<float>(&b)) return std::fabs(static_cast<double>(*x) - *y) <= 1e-6;
  }
  if (auto* x = std::get_if<engine::Color>(&a)) {
    if (auto* y = std::get_if<engine::Color>(&b)) return FormatColor(*x) == FormatColor(*y);
  }
  return a == b;
}

}  // namespace automation
