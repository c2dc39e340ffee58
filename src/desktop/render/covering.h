// What hides part of a screen object from the user: a picture or shape of
// the app drawn over some of its box, in the order the screen is painted.
// The scenario runner asks it whether a thing the user should see whole
// (a step of the install guide, say) is free of the buttons and strips
// laid over it.
#pragma once

#include <vector>

#include "platform/engine/object.h"

namespace render {

// The first object drawn after `object`, and not inside it, that carries
// an image or raw image with some opacity whose drawn part overlaps
// `object`'s box; null when nothing of the app is drawn over it. Texts do
// not count: they are the labels of what carries them.
const engine::GameObject* DrawnOver(const std::vector<engine::GameObject*>& roots, const engine::GameObject& object);

}  // namespace render
