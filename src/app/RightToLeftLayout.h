// Lays a screen out right to left while the device language reads that way
// (Arabic), as a phone does for such a language: every row under the object
// that carries it is mirrored (the first star of the rating row, the first
// skin of the list, the Back button and the close corner move to the other
// side), texts set to start at the left start at the right, and bars that
// fill from the left fill from the right. Pictures and the words themselves
// are not mirrored. The scenes are written left to
// right; this component turns them when the scene is loaded and again
// whenever the device language changes direction.
#pragma once

#include "platform/engine.h"

class RightToLeftLayout : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  // Whether the layout below is mirrored now.
  bool mirrored() const { return mirrored_; }

  static void Describe(engine::TypeBuilder<RightToLeftLayout>& type);

 private:
  bool mirrored_ = false;

  void FollowDeviceLanguage();
  // Mirrors the objects below `parent`; mirroring twice restores them.
  static void MirrorBelow(engine::GameObject& parent);
};
