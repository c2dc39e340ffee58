// What a finger can reach on the screen of a run: the rules that `tap` and
// `drag` apply, for the commands and for tools that play the user (such as
// the random journeys of the tests), so that both agree on what can be
// tapped.
#pragma once

#include <string>

#include "automation/session.h"
#include "platform/engine.h"

namespace automation {

// Why the object cannot be touched at all, or empty when it can: it is
// inactive (or below an inactive parent), or a full-screen ad or the
// consent form covers the whole screen.
std::string Unreachable(Session& s, const engine::GameObject& object);

// Why a tap on the object does not press its button, or empty when it
// does: unreachable, no button, a button that is not interactable, or
// something else on top at the object's centre (by the window's own hit
// test).
std::string TapProblem(Session& s, const engine::GameObject& object);

}  // namespace automation
