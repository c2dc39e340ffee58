// What a star handler of the rate popup does: it shows the filled stars up
// to the rating (and, when asked, hides those above it), then swaps the
// close and store buttons: one to three stars offer only the close button,
// four and five the store button. The changes are made in that order: the
// filled stars from the first upwards, then the button hidden, then the
// button shown.
#pragma once

#include <array>

#include "platform/engine.h"

namespace rating {

struct StarRow {
  std::array<engine::Button*, 5> filled{};
  engine::Button* close = nullptr;
  engine::Button* market = nullptr;
};

enum class AboveRating { Unchanged, Hidden };

void ShowRating(const StarRow& row, int rating, AboveRating above);

// Shows or hides the button's screen object; an unset button is skipped.
void SetShown(engine::Button* button, bool shown);

}  // namespace rating
