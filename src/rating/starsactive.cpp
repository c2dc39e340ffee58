#include "rating/starsactive.h"

rating::StarRow starsactive::row() const { return {{button11, button22, button33, button44, button55}, close, market}; }

void starsactive::Close11() { rating::ShowRating(row(), 1, rating::AboveRating::Hidden); }
void starsactive::Close22() { rating::ShowRating(row(), 2, rating::AboveRating::Hidden); }
void starsactive::Close33() { rating::ShowRating(row(), 3, rating::AboveRating::Hidden); }
void starsactive::Market11() { rating::ShowRating(row(), 4, rating::AboveRating::Hidden); }
void starsactive::Market22() { rating::ShowRating(row(), 5, rating::AboveRating::Hidden); }

void starsactive::Describe(engine::TypeBuilder<starsactive>& type) {
  type.ref("button1", &starsactive::button1, "Button")
      .ref("button2", &starsactive::button2, "Button")
      .ref("button3", &starsactive::button3, "Button")
      .ref("button4", &starsactive::button4, "Button")
      .ref("button5", &starsactive::button5, "Button")
      .ref("button11", &starsactive::button11, "Button")
      .ref("button22", &starsactive::button22, "Button")
      .ref("button33", &starsactive::button33, "Button")
      .ref("button44", &starsactive::button44, "Button")
      .ref("button55", &starsactive::button55, "Button")
      .ref("close", &starsactive::close, "Button")
      .ref("market", &starsactive::market, "Button")
      .op("Close11", &starsactive::Close11)
      .op("Close22", &starsactive::Close22)
      .op("Close33", &starsactive::Close33)
      .op("Market11", &starsactive::Market11)
      .op("Market22", &starsactive::Market22);
}
