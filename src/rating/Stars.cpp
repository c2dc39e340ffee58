#include "rating/Stars.h"

void Stars::Start() {
  rating::SetShown(close, false);
  rating::SetShown(market, false);
  for (engine::Button* filled : row().filled) rating::SetShown(filled, false);
}

// At the first choice no filled star above the rating is visible, so the
// handlers leave those as they are.
void Stars::Close1() { rating::ShowRating(row(), 1, rating::AboveRating::Unchanged); }
void Stars::Close2() { rating::ShowRating(row(), 2, rating::AboveRating::Unchanged); }
void Stars::Close3() { rating::ShowRating(row(), 3, rating::AboveRating::Unchanged); }
void Stars::Market1() { rating::ShowRating(row(), 4, rating::AboveRating::Unchanged); }
void Stars::Market2() { rating::ShowRating(row(), 5, rating::AboveRating::Unchanged); }

void Stars::Describe(engine::TypeBuilder<Stars>& type) {
  DescribeButtons(type);
  type.op("Close1", &Stars::Close1)
      .op("Close2", &Stars::Close2)
      .op("Close3", &Stars::Close3)
      .op("Market1", &Stars::Market1)
      .op("Market2", &Stars::Market2);
}
