#include "desktop/standins/android_bridge_desktop.h"

#include <utility>

#include "engine/trace.h"
#include "rating/player_activity.h"

namespace standins {

namespace {

using android::JavaArgs;
using android::JavaException;
using android::JavaValue;

[[noreturn]] void NoSuchClass(const std::string& className) {
  throw JavaException("java.lang.ClassNotFoundException: " + className);
}

[[noreturn]] void NoSuchField(const std::string& className, const std::string& field) {
  throw JavaException("java.lang.NoSuchFieldError: no static field " + field + " in class " + className);
}

[[noreturn]] void NoSuchMethod(const std::string& className, const std::string& method, const JavaArgs& args) {
  throw JavaException("java.lang.NoSuchMethodError: no method " + method + " with " + std::to_string(args.size()) +
                      " argument(s) in class " + className);
}

// The argument at `index` as text; a wrong kind is what Java would refuse.
const std::string& TextArg(const JavaArgs& args, std::size_t index, const std::string& method) {
  if (auto* text = std::get_if<std::string>(&args.at(index))) return *text;
  throw JavaException("java.lang.IllegalArgumentException: argument " + std::to_string(index + 1) + " of " + method +
                      " is not a String");
}

std::shared_ptr<IntentObject> IntentArg(const JavaArgs& args, std::size_t index, const std::string& method) {
  if (auto* object = std::get_if<android::JavaObjectPtr>(&args.at(index))) {
    if (auto intent = std::dynamic_pointer_cast<IntentObject>(*object)) return intent;
    if (!*object)
      throw JavaException("java.lang.NullPointerException: argument " + std::to_string(index + 1) + " of " + method);
  }
  throw JavaException("java.lang.IllegalArgumentException: argument " + std::to_string(index + 1) + " of " + method +
                      " is not an Intent");
}

bool IsIntentClass(const std::string& className) { return className == kIntentClass; }
bool IsPlayerClass(const std::string& className) { return className == rating::kPlayerActivityClass; }

}  // namespace

DesktopAndroidBridge::DesktopAndroidBridge()
    : activity_(std::make_shared<ActivityObject>(rating::kPlayerActivityClass)) {}

android::JavaObjectPtr DesktopAndroidBridge::NewObject(const std::string& className, const JavaArgs& args) {
  if (IsIntentClass(className)) {
    auto intent = std::make_shared<IntentObject>();
    if (args.size() == 1) {
      intent->action = TextArg(args, 0, "Intent(String)");
    } else if (!args.empty()) {
      NoSuchMethod(className, "<init>", args);
    }
    return intent;
  }
  if (IsPlayerClass(className)) NoSuchMethod(className, "<init>", args);  // only the player makes activities
  NoSuchClass(className);
}

JavaValue DesktopAndroidBridge::GetStatic(const std::string& className, const std::string& field) {
  if (IsIntentClass(className)) {
    if (field == "ACTION_SEND") return std::string(kActionSend);
    if (field == "ACTION_CHOOSER") return std::string(kActionChooser);
    if (field == "EXTRA_TEXT") return std::string(kExtraText);
    if (field == "EXTRA_INTENT") return std::string(kExtraIntent);
    if (field == "EXTRA_TITLE") return std::string(kExtraTitle);
    NoSuchField(className, field);
  }
  if (IsPlayerClass(className)) {
    if (field == rating::kCurrentActivityField) return android::JavaObjectPtr(activity_);
    NoSuchField(className, field);
  }
  NoSuchClass(className);
}

JavaValue DesktopAndroidBridge::CallStatic(const std::string& className, const std::string& method,
                                           const JavaArgs& args) {
  if (IsIntentClass(className)) {
    if (method == "createChooser" && args.size() == 2) {
      auto target = IntentArg(args, 0, method);
      auto chooser = std::make_shared<IntentObject>();
      chooser->action = kActionChooser;
      chooser->extras[kExtraIntent] = android::JavaObjectPtr(target);
      // A title may be absent (null); the sheet then has none.
      if (!std::holds_alternative<std::monostate>(args[1])) chooser->extras[kExtraTitle] = TextArg(args, 1, method);
      return android::JavaObjectPtr(chooser);
    }
    NoSuchMethod(className, method, args);
  }
  if (IsPlayerClass(className)) NoSuchMethod(className, method, args);
  NoSuchClass(className);
}

JavaValue DesktopAndroidBridge::Call(const android::JavaObjectPtr& object, const std::string& method,
                                     const JavaArgs& args) {
  if (!object) throw JavaException("java.lang.NullPointerException: " + method + " called on null");
  if (auto intent = std::dynamic_pointer_cast<IntentObject>(object)) return CallIntent(intent, method, args);
  if (object == activity_) {
    if (method == "startActivity" && args.size() == 1) return StartActivity(args);
    NoSuchMethod(object->className(), method, args);
  }
  throw JavaException("java.lang.IllegalArgumentException: the object of class " + object->className() +
                      " does not belong to this bridge");
}

JavaValue DesktopAndroidBridge::CallIntent(const std::shared_ptr<IntentObject>& object, const std::string& method,
                                           const JavaArgs& args) {
  IntentObject& intent = *object;
  // The setters return the intent itself, as Android's do.
  const android::JavaObjectPtr self = object;
  if (method == "setAction" && args.size() == 1) {
    intent.action = TextArg(args, 0, method);
    return self;
  }
  if (method == "setType" && args.size() == 1) {
    intent.type = TextArg(args, 0, method);
    return self;
  }
  if (method == "putExtra" && args.size() == 2) {
    const std::string& name = TextArg(args, 0, method);
    const JavaValue& value = args[1];
    if (std::holds_alternative<std::monostate>(value))
      throw JavaException("java.lang.IllegalArgumentException: putExtra needs a value");
    intent.extras[name] = value;
    return self;
  }
  if (method == "getAction" && args.empty()) return intent.action;
  if (method == "getType" && args.empty()) return intent.type;
  if (method == "getStringExtra" && args.size() == 1) return intent.TextExtra(TextArg(args, 0, method));
  NoSuchMethod(intent.className(), method, args);
}

JavaValue DesktopAndroidBridge::StartActivity(const JavaArgs& args) {
  auto intent = IntentArg(args, 0, "startActivity");
  PendingShare share;
  if (auto target = intent->ChooserTarget();
      intent->action == kActionChooser && target && target->action == kActionSend) {
    share = {target->type, intent->TextExtra(kExtraTitle), target->TextExtra(kExtraText)};
  } else if (intent->action == kActionSend) {
    share = {intent->type, "", intent->TextExtra(kExtraText)};
  } else {
    throw JavaException("android.content.ActivityNotFoundException: No Activity found to handle " + Describe(*intent));
  }
  engine::trace::Emit("share " + share.type + " " + share.title + " " + share.text);
  pendingShare_ = std::move(share);
  ++sharesShown_;
  return {};
}

void DesktopAndroidBridge::Dismiss() { pendingShare_.reset(); }

bool DesktopAndroidBridge::CopyToClipboard() {
  if (!pendingShare_ || !copyText) return false;
  const std::string text = pendingShare_->text;
  pendingShare_.reset();
  copyText(text);
  return true;
}

}  // namespace standins
