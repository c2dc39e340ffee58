// The Android objects that the desktop's bridge hands out: intents (with
// their action, type and extras; a chooser is an intent that wraps another
// with a title, as Android's Intent.createChooser makes it) and the
// player's running activity.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/android_bridge.h"

namespace standins {

inline constexpr const char* kIntentClass = "android.content.Intent";
inline constexpr const char* kActionSend = "android.intent.action.SEND";
inline constexpr const char* kActionChooser = "android.intent.action.CHOOSER";
inline constexpr const char* kExtraText = "android.intent.extra.TEXT";
inline constexpr const char* kExtraIntent = "android.intent.extra.INTENT";
inline constexpr const char* kExtraTitle = "android.intent.extra.TITLE";

struct IntentObject : android::JavaObjectRef {
  std::string className() const override { return kIntentClass; }

  std::string action;
  std::string type;
  std::map<std::string, android::JavaValue> extras;

  // The text extra with that name, or empty when there is none or it holds
  // no text.
  std::string TextExtra(const std::string& name) const;
  // The intent a chooser wraps, or null.
  std::shared_ptr<IntentObject> ChooserTarget() const;
};

class ActivityObject : public android::JavaObjectRef {
 public:
  explicit ActivityObject(std::string className) : className_(std::move(className)) {}
  std::string className() const override { return className_; }

 private:
  std::string className_;
};

// Java's text form of an intent, for messages: "Intent { act=... typ=... }".
std::string Describe(const IntentObject& intent);

}  // namespace standins
