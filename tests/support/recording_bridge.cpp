#include "support/recording_bridge.h"

namespace fakes {

RecordingBridge::RecordingBridge() { android::Install(this); }
RecordingBridge::~RecordingBridge() { android::Install(nullptr); }

void RecordingBridge::SetStatic(const std::string& classAndField, android::JavaValue value) {
  statics_[classAndField] = std::move(value);
}

std::shared_ptr<RecordingBridge::Object> RecordingBridge::SetStaticObject(const std::string& classAndField,
                                                                          const std::string& className) {
  auto object = Make(className);
  statics_[classAndField] = android::JavaObjectPtr(object);
  return object;
}

void RecordingBridge::SetReturn(const std::string& classAndMethod, android::JavaValue value) {
  returns_[classAndMethod] = std::move(value);
}

std::string RecordingBridge::Show(const android::JavaValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "null"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const android::JavaObjectPtr& o) const {
      if (!o) return "null";
      if (auto* mine = dynamic_cast<const Object*>(o.get())) return "#" + std::to_string(mine->number);
      return "foreign " + o->className();
    }
  };
  return std::visit(Visitor{}, value);
}

std::string RecordingBridge::ShowArgs(const android::JavaArgs& args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    out += Show(args[i]);
  }
  return out + ")";
}

std::shared_ptr<RecordingBridge::Object> RecordingBridge::Make(const std::string& className) {
  return std::make_shared<Object>(className, nextNumber_++);
}

void RecordingBridge::Record(const std::string& line) {
  lines_.push_back(line);
  if (failOn && line.rfind(*failOn, 0) == 0) throw android::JavaException("recorded failure: " + line);
}

android::JavaValue RecordingBridge::Returned(const std::string& key) {
  if (auto it = returns_.find(key); it != returns_.end()) return it->second;
  return android::JavaObjectPtr(Make(key + "()"));
}

android::JavaObjectPtr RecordingBridge::NewObject(const std::string& className, const android::JavaArgs& args) {
  Record("new " + className + ShowArgs(args));
  return Make(className);
}

android::JavaValue RecordingBridge::GetStatic(const std::string& className, const std::string& field) {
  const std::string key = className + "." + field;
  Record("static " + key);
  auto it = statics_.find(key);
  if (it == statics_.end()) throw android::JavaException("java.lang.NoSuchFieldError: " + key);
  return it->second;
}

android::JavaValue RecordingBridge::CallStatic(const std::string& className, const std::string& method,
                                               const android::JavaArgs& args) {
  Record("static-call " + className + "." + method + ShowArgs(args));
  return Returned(className + "." + method);
}

android::JavaValue RecordingBridge::Call(const android::JavaObjectPtr& object, const std::string& method,
                                         const android::JavaArgs& args) {
  const std::string className = object ? object->className() : "null";
  Record("call " + Show(object) + " " + className + "." + method + ShowArgs(args));
  return Returned(className + "." + method);
}

}  // namespace fakes
