// The user's current choice and the skins that wait for a rewarded video,
// shared by the whole process: the content screens read the choice, the
// buttons set it, the main controller consumes the pending skins. They last
// until the process ends; nothing stores them across runs.
//
// The components that own them by name carry them as bases, so that scenes,
// scripts and code reach them as SelectMod::MOD, SelectMod::SKIN and
// SaveSkin::isSkin1 to isSkin5.
#pragma once

// The chosen add-on (1 to 4) and skin (1 to 5); 0 before the first choice.
struct Selection {
  static inline int MOD = 0;
  static inline int SKIN = 0;
};

// Skin N is pending from the moment it is chosen until the rewarded-video
// grant takes it. There is no flag for the sixth picture.
struct PendingSkins {
  static inline bool isSkin1 = false;
  static inline bool isSkin2 = false;
  static inline bool isSkin3 = false;
  static inline bool isSkin4 = false;
  static inline bool isSkin5 = false;
};
