// Makes up a journey step by step from a seed: a start profile (language,
// slow or failing consent, ad fill and show failures, the game's folder),
// then user actions chosen among what the screen offers right now, each
// followed by a wait. Only a tap on a button that is shown and not covered
// is ever chosen, so that every journey is one a user could make.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "automation/session.h"

namespace journeys {

class Wanderer {
 public:
  explicit Wanderer(std::uint64_t seed) : random_(seed) {}

  // The lines that set the stand-ins and the device up before the start.
  std::vector<std::string> StartProfile();
  // The next action on what the run shows now, and the wait after it.
  std::vector<std::string> Next(automation::Session& session);

 private:
  // A whole number below `bound`, the same on every standard library.
  std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }
  bool Chance(unsigned percent) { return Below(100) < percent; }
  template <class T>
  const T& Pick(const std::vector<T>& options) {
    return options[Below(options.size())];
  }
  std::string Wait();
  std::vector<std::string> TappableButtons(automation::Session& session) const;
  // A button to tap, buttons tapped less often in this journey more likely,
  // so that journeys reach past the first screens.
  const std::string& PickButton(const std::vector<std::string>& buttons);

  std::mt19937_64 random_;
  std::map<std::string, unsigned> tapped_;
};

}  // namespace journeys
