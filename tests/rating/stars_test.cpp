// The star row of the rate popup: what the row hides when it starts, and
// the two handler tables with the order of their changes.
#include "rating/FirstRatingStars.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "activation_recorder.h"
#include "rating/RatingChangeStars.h"
#include "support/runtime_fixture.h"

namespace {

using rating_test::ActivationRecorder;
using rating_test::ChangeLog;

// Names of the row's objects, as the scenes call them.
const char* const kEmpty[] = {"Star1", "Star2", "Star3", "Star4", "Star5"};
const char* const kFilled[] = {"Star1Filled", "Star2Filled", "Star3Filled", "Star4Filled", "Star5Filled"};

class StarRowTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    auto* popup = Object("RatPopup");
    row = Object("Stars", popup);
    for (const char* name : kEmpty) buttons[name] = MakeButton(name);
    for (const char* name : kFilled) buttons[name] = MakeButton(name);
    buttons["Close"] = MakeButton("Close");
    buttons["Market"] = MakeButton("Market");

    // As a scene load does: the fields are set before the row starts.
    stars = row->AddComponent<FirstRatingStars>();
    active = row->AddComponent<RatingChangeStars>();
    Wire(*stars);
    Wire(*active);
  }

  engine::Button* MakeButton(const std::string& name) {
    auto* object = Object(name, row);
    object->AddComponent<ActivationRecorder>()->log = changes;
    return object->AddComponent<engine::Button>();
  }

  template <class T>
  void Wire(T& target) {
    engine::Button* T::*empty[] = {&T::button1, &T::button2, &T::button3, &T::button4, &T::button5};
    engine::Button* T::*filled[] = {&T::button11, &T::button22, &T::button33, &T::button44, &T::button55};
    for (int i = 0; i < 5; ++i) {
      target.*empty[i] = buttons[kEmpty[i]];
      target.*filled[i] = buttons[kFilled[i]];
    }
    target.close = buttons["Close"];
    target.market = buttons["Market"];
  }

  bool shown(const std::string& name) { return buttons.at(name)->gameObject()->activeSelf(); }
  void SetShown(const std::string& name, bool value) { buttons.at(name)->gameObject()->SetActive(value); }

  // The visible filled stars, close and market, as "1,2,3 close".
  std::string Visible() {
    std::string out;
    for (int i = 0; i < 5; ++i) {
      if (!shown(kFilled[i])) continue;
      if (!out.empty()) out += ",";
      out += std::to_string(i + 1);
    }
    if (shown("Close")) out += " close";
    if (shown("Market")) out += " market";
    return out;
  }

  std::shared_ptr<ChangeLog> changes = std::make_shared<ChangeLog>();
  engine::GameObject* row = nullptr;
  std::map<std::string, engine::Button*> buttons;
  FirstRatingStars* stars = nullptr;
  RatingChangeStars* active = nullptr;
};

TEST_F(StarRowTest, StartingTheRowHidesCloseMarketAndTheFilledStarsInOrder) {
  frames(1);
  EXPECT_EQ(*changes, (ChangeLog{"hide Close", "hide Market", "hide Star1Filled", "hide Star2Filled",
                                 "hide Star3Filled", "hide Star4Filled", "hide Star5Filled"}));
  for (const char* name : kEmpty) EXPECT_TRUE(shown(name)) << "the empty stars stay: " << name;
}

struct HandlerCase {
  const char* name;
  void (*handler)(FirstRatingStars*, RatingChangeStars*);
  int rating;
  // Every change, in order, from a state in which each object that the
  // handler touches is in the opposite state: filled stars up to the rating
  // hidden, those above shown, close and market the other way round.
  ChangeLog changes;
};
void PrintTo(const HandlerCase& c, std::ostream* out) { *out << c.name; }

class StarHandlerTest : public StarRowTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(StarHandlerTest, MakesItsChangesInOrder) {
  const HandlerCase& c = GetParam();
  frames(1);
  for (int rank = 1; rank <= 5; ++rank) SetShown(kFilled[rank - 1], rank > c.rating);
  SetShown("Close", c.rating >= 4);
  SetShown("Market", c.rating <= 3);
  changes->clear();

  c.handler(stars, active);

  EXPECT_EQ(*changes, c.changes);
}

void Close1(FirstRatingStars* s, RatingChangeStars*) { s->Close1(); }
void Close2(FirstRatingStars* s, RatingChangeStars*) { s->Close2(); }
void Close3(FirstRatingStars* s, RatingChangeStars*) { s->Close3(); }
void Market1(FirstRatingStars* s, RatingChangeStars*) { s->Market1(); }
void Market2(FirstRatingStars* s, RatingChangeStars*) { s->Market2(); }
void Close11(FirstRatingStars*, RatingChangeStars* a) { a->Close11(); }
void Close22(FirstRatingStars*, RatingChangeStars* a) { a->Close22(); }
void Close33(FirstRatingStars*, RatingChangeStars* a) { a->Close33(); }
void Market11(FirstRatingStars*, RatingChangeStars* a) { a->Market11(); }
void Market22(FirstRatingStars*, RatingChangeStars* a) { a->Market22(); }

INSTANTIATE_TEST_SUITE_P(
    Handlers, StarHandlerTest,
    ::testing::Values(
        // The first choice only shows: filled stars above the rating are
        // left as they are.
        HandlerCase{"Close1", Close1, 1, {"show Star1Filled", "hide Market", "show Close"}},
        HandlerCase{"Close2", Close2, 2, {"show Star1Filled", "show Star2Filled", "hide Market", "show Close"}},
        HandlerCase{"Close3",
                    Close3,
                    3,
                    {"show Star1Filled", "show Star2Filled", "show Star3Filled", "hide Market", "show Close"}},
        HandlerCase{"Market1",
                    Market1,
                    4,
                    {"show Star1Filled", "show Star2Filled", "show Star3Filled", "show Star4Filled", "hide Close",
                     "show Market"}},
        HandlerCase{"Market2",
                    Market2,
                    5,
                    {"show Star1Filled", "show Star2Filled", "show Star3Filled", "show Star4Filled", "show Star5Filled",
                     "hide Close", "show Market"}},
        // A change of rating also hides the filled stars above it.
        HandlerCase{"Close11",
                    Close11,
                    1,
                    {"show Star1Filled", "hide Star2Filled", "hide Star3Filled", "hide Star4Filled", "hide Star5Filled",
                     "hide Market", "show Close"}},
        HandlerCase{"Close22",
                    Close22,
                    2,
                    {"show Star1Filled", "show Star2Filled", "hide Star3Filled", "hide Star4Filled", "hide Star5Filled",
                     "hide Market", "show Close"}},
        HandlerCase{"Close33",
                    Close33,
                    3,
                    {"show Star1Filled", "show Star2Filled", "show Star3Filled", "hide Star4Filled", "hide Star5Filled",
                     "hide Market", "show Close"}},
        HandlerCase{"Market11",
                    Market11,
                    4,
                    {"show Star1Filled", "show Star2Filled", "show Star3Filled", "show Star4Filled", "hide Star5Filled",
                     "hide Close", "show Market"}},
        HandlerCase{"Market22",
                    Market22,
                    5,
                    {"show Star1Filled", "show Star2Filled", "show Star3Filled", "show Star4Filled", "show Star5Filled",
                     "hide Close", "show Market"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(StarRowTest, ChoicesFromAStartedRowShowTheRating) {
  struct Step {
    void (*handler)(FirstRatingStars*, RatingChangeStars*);
    const char* visible;
  };
  // A user's taps: the empty star of rank n calls the first-choice handler,
  // a filled star the change handler.
  const Step steps[] = {
      {Close3, "1,2,3 close"},  {Market1, "1,2,3,4 market"},    {Market2, "1,2,3,4,5 market"},
      {Close11, "1 close"},     {Market11, "1,2,3,4 market"},   {Close22, "1,2 close"},
      {Close33, "1,2,3 close"}, {Market22, "1,2,3,4,5 market"},
  };
  frames(1);
  EXPECT_EQ(Visible(), "");
  for (const Step& step : steps) {
    step.handler(stars, active);
    EXPECT_EQ(Visible(), step.visible);
  }
  for (const char* name : kEmpty) EXPECT_TRUE(shown(name)) << "the empty stars never change: " << name;
}

TEST_F(StarRowTest, AFirstChoiceLeavesHigherFilledStarsAsTheyAre) {
  frames(1);
  stars->Market2();
  stars->Close2();
  EXPECT_EQ(Visible(), "1,2,3,4,5 close") << "the first-choice handlers never hide a filled star";
}

TEST_F(StarRowTest, UnsetButtonsAreSkipped) {
  frames(1);
  active->button33 = nullptr;
  active->market = nullptr;
  active->Market11();
  EXPECT_EQ(Visible(), "1,2,4");
}

}  // namespace
