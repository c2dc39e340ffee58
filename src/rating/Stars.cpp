#include "rating/Stars.h"

rating::StarRow Stars::row() const { return {{button11, button22, button33, button44, button55}, close, market}; }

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
  type.ref("button1", &Stars::button1, "Button")
      .ref("button2", &Stars::button2, "Button")
      .ref("button3", &Stars::button3, "Button")
      .ref("button4", &Stars::button4, "Button")
      .ref("button5", &Stars::button5, "Button")
      .ref("button11", &Stars::button11, "Button")
      .ref("button22", &Stars::button22, "Button")
      .ref("button33", &Stars::button33, "Button")
      .ref("button44", &Stars::button44, "Button")
      .ref("button55", &Stars::button55, "Button")
      .ref("close", &Stars::close, "Button")
      .ref("market", &Stars::market, "Button")
      .op("Close1", &Stars::Close1)
      .op("Close2", &Stars::Close2)
      .op("Close3", &Stars::Close3)
      .op("Market1", &Stars::Market1)
      .op("Market2", &Stars::Market2);
}
