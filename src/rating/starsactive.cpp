#include "rating/starsactive.h"

void starsactive::Close11() { rating::ShowRating(row(), 1, rating::AboveRating::Hidden); }
void starsactive::Close22() { rating::ShowRating(row(), 2, rating::AboveRating::Hidden); }
void starsactive::Close33() { rating::ShowRating(row(), 3, rating::AboveRating::Hidden); }
void starsactive::Market11() { rating::ShowRating(row(), 4, rating::AboveRating::Hidden); }
void starsactive::Market22() { rating::ShowRating(row(), 5, rating::AboveRating::Hidden); }

void starsactive::Describe(engine::TypeBuilder<starsactive>& type) {
  DescribeButtons(type);
  type.op("Close11", &starsactive::Close11)
      .op("Close22", &starsactive::Close22)
      .op("Close33", &starsactive::Close33)
      .op("Market11", &starsactive::Market11)
      .op("Market22", &starsactive::Market22);
}
