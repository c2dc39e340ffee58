// The star row's handlers for changing a rating that is already shown: a
// handler shows the filled stars up to its rating, hides those above it,
// and offers the close button (one to three stars) or the store button
// (four and five).
#pragma once

#include "rating/star_buttons.h"

class RatingChangeStars : public StarButtons<RatingChangeStars> {
 public:
  void Close11();
  void Close22();
  void Close33();
  void Market11();
  void Market22();

  static void Describe(engine::TypeBuilder<RatingChangeStars>& type);
};
