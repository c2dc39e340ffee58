#include "automation/class_state.h"

#include <map>
#include <mutex>
#include <utility>

namespace automation {

void RestoreProcessStartState(const engine::Registry& registry) {
  static std::mutex mutex;
  // By type and field name: the registry's entries are stable, but a type
  // registered later is recorded the first time it is seen.
  static std::map<std::pair<std::string, std::string>, engine::FieldValue> initial;
  std::lock_guard lock(mutex);
  for (const engine::TypeInfo* type : registry.types()) {
    for (const engine::FieldInfo& field : type->fields) {
      if (!field.classWide || !field.get || !field.set) continue;
      auto key = std::make_pair(type->name, field.name);
      auto it = initial.find(key);
      if (it == initial.end()) {
        initial.emplace(key, field.get(nullptr));
      } else {
        field.set(nullptr, it->second);
      }
    }
  }
}

}  // namespace automation
