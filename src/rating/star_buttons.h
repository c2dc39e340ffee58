// The twelve buttons of the rate popup's star row that FirstRatingStars
// and RatingChangeStars both work on, as scene-set references: the five
// empty stars, the five filled stars laid over them, the close button and
// the store button. Each handler class derives from StarButtons<itself>.
#pragma once

#include "platform/engine.h"
#include "rating/star_row.h"

template <class Handlers>
class StarButtons : public engine::Component {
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

 protected:
  rating::StarRow row() const { return {{button11, button22, button33, button44, button55}, close, market}; }

  static void DescribeButtons(engine::TypeBuilder<Handlers>& type) {
    type.template ref<engine::Button>("button1", &StarButtons::button1, "Button")
        .template ref<engine::Button>("button2", &StarButtons::button2, "Button")
        .template ref<engine::Button>("button3", &StarButtons::button3, "Button")
        .template ref<engine::Button>("button4", &StarButtons::button4, "Button")
        .template ref<engine::Button>("button5", &StarButtons::button5, "Button")
        .template ref<engine::Button>("button11", &StarButtons::button11, "Button")
        .template ref<engine::Button>("button22", &StarButtons::button22, "Button")
        .template ref<engine::Button>("button33", &StarButtons::button33, "Button")
        .template ref<engine::Button>("button44", &StarButtons::button44, "Button")
        .template ref<engine::Button>("button55", &StarButtons::button55, "Button")
        .template ref<engine::Button>("close", &StarButtons::close, "Button")
        .template ref<engine::Button>("market", &StarButtons::market, "Button");
  }
};
