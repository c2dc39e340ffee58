// The bridge to Android classes and objects: class handles by name, static
// fields and methods, creating objects and calling their methods. A failure
// on the other side is thrown as JavaException.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace android {

class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An object on the other side of the bridge.
struct JavaObjectRef {
  virtual ~JavaObjectRef() = default;
  virtual std::string className() const = 0;
};
using JavaObjectPtr = std::shared_ptr<JavaObjectRef>;

using JavaValue = std::variant<std::monostate, bool, int, std::string, JavaObjectPtr>;
using JavaArgs = std::vector<JavaValue>;

class Bridge {
 public:
  virtual ~Bridge() = default;
  virtual JavaObjectPtr NewObject(const std::string& className, const JavaArgs& args) = 0;
  virtual JavaValue GetStatic(const std::string& className, const std::string& field) = 0;
  virtual JavaValue CallStatic(const std::string& className, const std::string& method, const JavaArgs& args) = 0;
  virtual JavaValue Call(const JavaObjectPtr& object, const std::string& method, const JavaArgs& args) = 0;
};

Bridge& Instance();
void Install(Bridge* bridge);

// A handle to a class, as the app holds one.
class JavaClass {
 public:
  explicit JavaClass(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  JavaValue GetStatic(const std::string& field) const { return Instance().GetStatic(name_, field); }
  JavaValue CallStatic(const std::string& method, const JavaArgs& args) const {
    return Instance().CallStatic(name_, method, args);
  }

 private:
  std::string name_;
};

// An object, as the app holds one.
class JavaObject {
 public:
  JavaObject(const std::string& className, const JavaArgs& args) : ref_(Instance().NewObject(className, args)) {}
  explicit JavaObject(JavaObjectPtr ref) : ref_(std::move(ref)) {}
  JavaValue Call(const std::string& method, const JavaArgs& args) const { return Instance().Call(ref_, method, args); }
  const JavaObjectPtr& ref() const { return ref_; }

 private:
  JavaObjectPtr ref_;
};

// The object held in a value, or JavaException when it holds none.
inline JavaObjectPtr AsObject(const JavaValue& value) {
  if (auto* object = std::get_if<JavaObjectPtr>(&value); object && *object) return *object;
  throw JavaException("value is not an object");
}

}  // namespace android
