// The star row's handlers for the first choice of a rating. When the row
// starts, no filled star, no close button and no store button is visible;
// a handler shows the filled stars up to its rating and offers the close
// button (one to three stars) or the store button (four and five).
#pragma once

#include "rating/star_buttons.h"

class FirstRatingStars : public StarButtons<FirstRatingStars> {
 public:
  // Hides close, market and the filled stars 1 to 5, in that order.
  void Start() override;

  void Close1();
  void Close2();
  void Close3();
  void Market1();
  void Market2();

  static void Describe(engine::TypeBuilder<FirstRatingStars>& type);
};
