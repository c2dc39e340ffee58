#include "rating/Share.h"

#include "platform/android_bridge.h"
#include "rating/player_activity.h"
#include "rating/store_address.h"

namespace {
constexpr const char* kIntentClass = "android.content.Intent";
// The chooser's title is the same in every language.
constexpr const char* kChooserTitle = "Share";
}  // namespace

void Share::OnShareClicked() {
  const android::JavaClass intentClass(kIntentClass);
  const android::JavaClass playerClass(rating::kPlayerActivityClass);

  const android::JavaObject intent(kIntentClass, {});
  intent.Call("setAction", {intentClass.GetStatic("ACTION_SEND")});
  intent.Call("putExtra", {intentClass.GetStatic("EXTRA_TEXT"), rating::StoreAddress()});
  intent.Call("setType", {std::string("text/plain")});

  const android::JavaObject activity(android::AsObject(playerClass.GetStatic(rating::kCurrentActivityField)));
  const android::JavaValue chooser =
      intentClass.CallStatic("createChooser", {intent.ref(), std::string(kChooserTitle)});
  activity.Call("startActivity", {chooser});
}

void Share::Describe(engine::TypeBuilder<Share>& type) { type.op("OnShareClicked", &Share::OnShareClicked); }
