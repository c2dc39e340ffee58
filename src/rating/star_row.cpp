#include "rating/star_row.h"

namespace rating {

void SetShown(engine::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}

void ShowRating(const StarRow& row, int rating, AboveRating above) {
  for (int rank = 1; rank <= 5; ++rank) {
    if (rank <= rating) {
      SetShown(row.filled[rank - 1], true);
    } else if (above == AboveRating::Hidden) {
      SetShown(row.filled[rank - 1], false);
    }
  }
  // Four and five stars lead to the store page; fewer only close.
  const bool toStore = rating >= 4;
  SetShown(toStore ? row.close : row.market, false);
  SetShown(toStore ? row.market : row.close, true);
}

}  // namespace rating
