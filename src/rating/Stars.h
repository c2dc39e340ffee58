// The star row's handlers for the first choice of a rating. When the row
// starts, no filled star, no close button and no store button is visible;
// a handler shows the filled stars up to its rating and offers the close
// button (one to three stars) or the store button (four and five).
#pragma once

#include "platform/engine.h"
#include "rating/star_row.h"

class Stars : public engine::Component {
 public:
  // The empty stars, first (leftmost) to fifth; the handlers never change
  // them.
  engine::Button* button1 = nullptr;
  engine::Button* button2 = nullptr;
  engine::Button* button3 = nullptr;
  engine::Button* button4 = nullptr;
  engine::Button* button5 = nullptr;
  // The filled stars, each laid over the empty star of the same rank.
  engine::Button* button11 = nullptr;
  engine::Button* button22 = nullptr;
  engine::Button* button33 = nullptr;
  engine::Button* button44 = nullptr;
  engine::Button* button55 = nullptr;
  engine::Button* close = nullptr;
  engine::Button* market = nullptr;

  // Hides close, market and the filled stars 1 to 5, in that order.
  void Start() override;

  void Close1();
  void Close2();
  void Close3();
  void Market1();
  void Market2();

  static void Describe(engine::TypeBuilder<Stars>& type);

 private:
  rating::StarRow row() const;
};
