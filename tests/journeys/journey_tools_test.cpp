// The journey tools themselves: a journey a user can make holds the rules,
// a line that no user could play is told apart from a breach, and a breach
// planted in a long journey is shrunk to a short script that still shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "journey.h"

namespace {

// Home, the skin list and back, with a debugger's poke that puts a second
// panel on screen in the middle.
std::vector<std::string> JourneyWithASecondPanel() {
  return {"consent form off",
          "advance 26",
          "tap Canvas/s2/RatPopup/Dismiss",
          "advance 0.3",
          "tap Canvas/s2/Skins",
          "advance 0.5",
          "key escape",
          "advance 0.5",
          "lang ru",
          "advance 1",
          "show Canvas/s3",
          "advance 1",
          "key escape",
          "advance 0.5"};
}

TEST(JourneyTools, AJourneyAUserCanMakeHoldsTheRules) {
  std::vector<std::string> steps = JourneyWithASecondPanel();
  steps.erase(steps.begin() + 10);  // no poke
  const journeys::Outcome outcome = journeys::Replay(steps);
  EXPECT_TRUE(outcome.invalid.empty()) << outcome.invalid;
  EXPECT_FALSE(outcome.breach) << outcome.breach->rule << ": " << outcome.breach->detail;
  EXPECT_EQ(outcome.steps.size(), steps.size());
  EXPECT_GT(outcome.virtualSeconds, 29.0);
}

TEST(JourneyTools, ALineNoUserCouldPlayIsNoBreach) {
  // Before the main scene, nothing of it can be tapped.
  const journeys::Outcome outcome = journeys::Replay({"advance 1", "tap Canvas/s2/Skins"});
  EXPECT_FALSE(outcome.breach);
  EXPECT_NE(outcome.invalid.find("Canvas/s2/Skins"), std::string::npos) << outcome.invalid;
}

TEST(JourneyTools, APlantedBreachIsFoundAndShrunkToAShortScript) {
  const journeys::Outcome outcome = journeys::Replay(JourneyWithASecondPanel());
  ASSERT_TRUE(outcome.breach);
  EXPECT_EQ(outcome.breach->rule, "one panel");
  EXPECT_EQ(outcome.breach->step, 10u) << "found right after the poke";
  EXPECT_EQ(outcome.breach->detail, "panels shown: s2, s3");

  const std::vector<std::string> script = journeys::Shrink(outcome.steps, *outcome.breach);
  ASSERT_FALSE(script.empty());
  EXPECT_LE(script.size(), 3u);
  EXPECT_EQ(script.back(), "show Canvas/s3");
  const journeys::Outcome again = journeys::Replay(script);
  ASSERT_TRUE(again.breach) << "the shrunk script still shows it";
  EXPECT_EQ(again.breach->rule, "one panel");

  const std::string report = journeys::Report(7, *again.breach, script);
  EXPECT_NE(report.find("seed 7 broke \"one panel\""), std::string::npos) << report;
  EXPECT_NE(report.find("\nshow Canvas/s3\n"), std::string::npos) << report;
}

}  // namespace
