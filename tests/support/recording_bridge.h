// A recording Android bridge for unit tests: every call is kept in order as
// one line, so a test can check the exact steps of an operation:
//
//   new android.content.Intent()                  -> object #1
//   static android.content.Intent.ACTION_SEND     -> the value the test set
//   call #1 android.content.Intent.setAction("android.intent.action.SEND")
//   static-call android.content.Intent.createChooser(#1, "Share") -> #2
//
// Objects are numbered in the order they are made (NewObject, and each
// static or object call returns a new object unless the test set a value
// for it). Static fields answer what the test set; any other field, and any
// call whose line starts with `failOn`, throws android::JavaException.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/android_bridge.h"

namespace fakes {

class RecordingBridge : public android::Bridge {
 public:
  struct Object : android::JavaObjectRef {
    Object(std::string objectClass, int objectNumber) : name(std::move(objectClass)), number(objectNumber) {}
    std::string className() const override { return name; }
    std::string name;
    int number;
  };

  RecordingBridge();
  ~RecordingBridge() override;
  RecordingBridge(const RecordingBridge&) = delete;
  RecordingBridge& operator=(const RecordingBridge&) = delete;

  // The value of a static field, by "CLASS.FIELD".
  void SetStatic(const std::string& classAndField, android::JavaValue value);
  // A static field that holds a new object of `className`, by "CLASS.FIELD".
  std::shared_ptr<Object> SetStaticObject(const std::string& classAndField, const std::string& className);
  // What a call returns, by "CLASS.METHOD" (object calls use the object's
  // class); unset calls return a new object of class "CLASS.METHOD()".
  void SetReturn(const std::string& classAndMethod, android::JavaValue value);

  // A call whose line starts with this throws JavaException (and is still
  // recorded).
  std::optional<std::string> failOn;

  const std::vector<std::string>& lines() const { return lines_; }

  // How a value is written in the lines: "text" in quotes, #N for objects,
  // null for none, numbers and booleans as they are.
  static std::string Show(const android::JavaValue& value);

  android::JavaObjectPtr NewObject(const std::string& className, const android::JavaArgs& args) override;
  android::JavaValue GetStatic(const std::string& className, const std::string& field) override;
  android::JavaValue CallStatic(const std::string& className, const std::string& method,
                                const android::JavaArgs& args) override;
  android::JavaValue Call(const android::JavaObjectPtr& object, const std::string& method,
                          const android::JavaArgs& args) override;

 private:
  std::shared_ptr<Object> Make(const std::string& className);
  void Record(const std::string& line);
  android::JavaValue Returned(const std::string& key);
  static std::string ShowArgs(const android::JavaArgs& args);

  int nextNumber_ = 1;
  std::map<std::string, android::JavaValue> statics_;
  std::map<std::string, android::JavaValue> returns_;
  std::vector<std::string> lines_;
};

}  // namespace fakes
