// The star row's handlers for changing a rating that is already shown: a
// handler shows the filled stars up to its rating, hides those above it,
// and offers the close button (one to three stars) or the store button
// (four and five).
#pragma once

#include "platform/engine.h"
#include "rating/star_row.h"

class starsactive : public engine::Component {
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

  void Close11();
  void Close22();
  void Close33();
  void Market11();
  void Market22();

  static void Describe(engine::TypeBuilder<starsactive>& type);

 private:
  rating::StarRow row() const;
};
