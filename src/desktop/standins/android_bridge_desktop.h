// The desktop's stand-in for the bridge to Android classes and objects. It
// knows the few classes the app reaches:
//
// - "android.content.Intent": created with no arguments (or an action);
//   static fields ACTION_SEND and EXTRA_TEXT (and the chooser's
//   ACTION_CHOOSER, EXTRA_INTENT, EXTRA_TITLE); methods setAction, putExtra,
//   setType (each returns the intent), getAction, getType, getStringExtra;
//   static createChooser(intent, title);
// - the player class (rating::kPlayerActivityClass), whose static field
//   "currentActivity" is the running activity, with startActivity(intent).
//
// Anything else is an android::JavaException, as the other side would
// raise it. Starting a chooser of a SEND intent (or a SEND intent itself)
// shows the share sheet: the pending share holds its type, title and text
// until the user dismisses it or copies the text, and is the trace line
// "share TYPE TITLE TEXT". Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/standins/android_objects.h"
#include "platform/android_bridge.h"

namespace standins {

struct PendingShare {
  std::string type;   // the intent's type, "text/plain"
  std::string title;  // the chooser's title
  std::string text;   // the text being shared
  friend bool operator==(const PendingShare&, const PendingShare&) = default;
};

class DesktopAndroidBridge : public android::Bridge {
 public:
  DesktopAndroidBridge();

  android::JavaObjectPtr NewObject(const std::string& className, const android::JavaArgs& args) override;
  android::JavaValue GetStatic(const std::string& className, const std::string& field) override;
  android::JavaValue CallStatic(const std::string& className, const std::string& method,
                                const android::JavaArgs& args) override;
  android::JavaValue Call(const android::JavaObjectPtr& object, const std::string& method,
                          const android::JavaArgs& args) override;

  // The share sheet on screen, if any.
  const std::optional<PendingShare>& pendingShare() const { return pendingShare_; }
  // The user closes the sheet.
  void Dismiss();
  // The user copies the text: it goes to copyText (which the window sets to
  // its clipboard), and the sheet closes. False when no sheet is shown or
  // no clipboard is set.
  bool CopyToClipboard();
  std::function<void(const std::string& text)> copyText;

  // How many share sheets have been shown.
  int sharesShown() const { return sharesShown_; }

 private:
  android::JavaValue CallIntent(const std::shared_ptr<IntentObject>& intent, const std::string& method,
                                const android::JavaArgs& args);
  android::JavaValue StartActivity(const android::JavaArgs& args);

  std::shared_ptr<ActivityObject> activity_;
  std::optional<PendingShare> pendingShare_;
  int sharesShown_ = 0;
};

}  // namespace standins
