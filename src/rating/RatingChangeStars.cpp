#include "rating/RatingChangeStars.h"

void RatingChangeStars::Close11() { rating::ShowRating(row(), 1, rating::AboveRating::Hidden); }
void RatingChangeStars::Close22() { rating::ShowRating(row(), 2, rating::AboveRating::Hidden); }
void RatingChangeStars::Close33() { rating::ShowRating(row(), 3, rating::AboveRating::Hidden); }
void RatingChangeStars::Market11() { rating::ShowRating(row(), 4, rating::AboveRating::Hidden); }
void RatingChangeStars::Market22() { rating::ShowRating(row(), 5, rating::AboveRating::Hidden); }

void RatingChangeStars::Describe(engine::TypeBuilder<RatingChangeStars>& type) {
  DescribeButtons(type);
  type.op("Close11", &RatingChangeStars::Close11)
      .op("Close22", &RatingChangeStars::Close22)
      .op("Close33", &RatingChangeStars::Close33)
      .op("Market11", &RatingChangeStars::Market11)
      .op("Market22", &RatingChangeStars::Market22);
}
