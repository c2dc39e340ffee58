// The Android class of the player that runs the app; its static field
// "currentActivity" is the running activity. The app reaches it through
// the Android bridge, and the desktop's bridge answers to the same name.
#pragma once

namespace rating {

inline constexpr const char* kPlayerActivityClass = "com.addons.player.PlayerActivity";
inline constexpr const char* kCurrentActivityField = "currentActivity";

}  // namespace rating
