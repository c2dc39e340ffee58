// Random journeys through the app. A journey is the user's way through the
// app written as lines of a scenario script (docs/scenario-language.md):
// taps on what is shown and not covered, the back key, waits, the user's
// answers to ads and the consent form, and changes of the stand-ins and
// files. It is played on a fresh run of the app on the virtual clock, and
// the journey rules (journey_rules.h) are checked after every line.
//
// Wander makes a journey up from a seed as it plays it, looking at what is
// on screen before each step; Replay plays given lines; Shrink finds a
// shorter journey that breaks the same rule, so that a failing seed can be
// reported as a short script that anyone can run with `addons --script`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace journeys {

struct Breach {
  size_t step = 0;  // the line after which the rule was found broken
  std::string rule;
  std::string detail;
};

struct Outcome {
  std::vector<std::string> steps;  // the lines played, up to the breach
  std::optional<Breach> breach;
  // A line that could not be played as written (a tap that reaches
  // nothing, a wrong line): the journey is not one a user could make.
  std::string invalid;
  double virtualSeconds = 0;
};

// Makes up and plays a journey of `actions` user actions (each followed by
// a wait) after a start profile, all drawn from `seed`.
Outcome Wander(std::uint64_t seed, int actions);

// Plays the lines as given.
Outcome Replay(const std::vector<std::string>& steps);

// A journey no longer than `steps` that breaks the same rule, found by
// leaving out lines while the rule still breaks; at most `replays` replays.
std::vector<std::string> Shrink(const std::vector<std::string>& steps, const Breach& breach, int replays = 400);

// What a failing seed prints: the rule, what was seen, and the script.
std::string Report(std::uint64_t seed, const Breach& breach, const std::vector<std::string>& script);

}  // namespace journeys
