#include "desktop/standins/android_objects.h"

namespace standins {

std::string IntentObject::TextExtra(const std::string& name) const {
  auto it = extras.find(name);
  if (it == extras.end()) return {};
  if (auto* text = std::get_if<std::string>(&it->second)) return *text;
  return {};
}

std::shared_ptr<IntentObject> IntentObject::ChooserTarget() const {
  auto it = extras.find(kExtraIntent);
  if (it == extras.end()) return nullptr;
  if (auto* object = std::get_if<android::JavaObjectPtr>(&it->second))
    return std::dynamic_pointer_cast<IntentObject>(*object);
  return nullptr;
}

std::string Describe(const IntentObject& intent) {
  std::string out = "Intent {";
  if (!intent.action.empty()) out += " act=" + intent.action;
  if (!intent.type.empty()) out += " typ=" + intent.type;
  if (!intent.extras.empty()) out += " (has extras)";
  return out + " }";
}

}  // namespace standins
