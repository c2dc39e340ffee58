#include "rating/FirstRatingStars.h"

void FirstRatingStars::Start() {
  rating::SetShown(close, false);
  rating::SetShown(market, false);
  for (engine::Button* filled : row().filled) rating::SetShown(filled, false);
}

// At the first choice no filled star above the rating is visible, so the
// handlers leave those as they are.
void FirstRatingStars::Close1() { rating::ShowRating(row(), 1, rating::AboveRating::Unchanged); }
void FirstRatingStars::Close2() { rating::ShowRating(row(), 2, rating::AboveRating::Unchanged); }
void FirstRatingStars::Close3() { rating::ShowRating(row(), 3, rating::AboveRating::Unchanged); }
void FirstRatingStars::Market1() { rating::ShowRating(row(), 4, rating::AboveRating::Unchanged); }
void FirstRatingStars::Market2() { rating::ShowRating(row(), 5, rating::AboveRating::Unchanged); }

void FirstRatingStars::Describe(engine::TypeBuilder<FirstRatingStars>& type) {
  DescribeButtons(type);
  type.op("Close1", &FirstRatingStars::Close1)
      .op("Close2", &FirstRatingStars::Close2)
      .op("Close3", &FirstRatingStars::Close3)
      .op("Market1", &FirstRatingStars::Market1)
      .op("Market2", &FirstRatingStars::Market2);
}
