// The selection state: the add-on and skin buttons, the pending-skin flags
// they set, and the reset of MOD when an instance first becomes active.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "main_scene_fixture.h"

namespace startup_test {
namespace {

class SelectModTest : public MainSceneTest {
 protected:
  static std::array<bool, 5> Pending() {
    return {SaveSkin::isSkin1, SaveSkin::isSkin2, SaveSkin::isSkin3, SaveSkin::isSkin4, SaveSkin::isSkin5};
  }
};

TEST_F(SelectModTest, NothingIsChosenBeforeAnInstanceBecomesActive) {
  auto* object = Object("Selection");
  object->SetActive(false);
  object->AddComponent<SelectMod>();
  frames(2);
  EXPECT_EQ(SelectMod::MOD, 0);
  EXPECT_EQ(SelectMod::SKIN, 0);
  object->SetActive(true);
  frames(1);
  EXPECT_EQ(SelectMod::MOD, 1) << "an instance sets MOD to 1 when it starts";
  EXPECT_EQ(SelectMod::SKIN, 0) << "and leaves SKIN alone";
}

TEST_F(SelectModTest, TheButtonsSetTheChoiceAndMarkSkinsPending) {
  auto* selection = Object("Selection")->AddComponent<SelectMod>();
  frames(1);
  struct Case {
    void (SelectMod::*press)();
    int mod;
    int skin;
    std::array<bool, 5> pending;
  };
  // One run of presses; each row is what holds after its press.
  const std::vector<Case> presses = {
      {&SelectMod::mod3, 3, 0, {false, false, false, false, false}},
      {&SelectMod::skin2, 3, 2, {false, true, false, false, false}},
      {&SelectMod::skin4, 3, 4, {false, true, false, true, false}},
      {&SelectMod::mod4, 4, 4, {false, true, false, true, false}},
      {&SelectMod::skin1, 4, 1, {true, true, false, true, false}},
      {&SelectMod::mod2, 2, 1, {true, true, false, true, false}},
      {&SelectMod::skin5, 2, 5, {true, true, false, true, true}},
      {&SelectMod::skin3, 2, 3, {true, true, true, true, true}},
      {&SelectMod::mod1, 1, 3, {true, true, true, true, true}},
  };
  for (std::size_t i = 0; i < presses.size(); ++i) {
    (selection->*presses[i].press)();
    EXPECT_EQ(SelectMod::MOD, presses[i].mod) << "press " << i + 1;
    EXPECT_EQ(SelectMod::SKIN, presses[i].skin) << "press " << i + 1;
    EXPECT_EQ(Pending(), presses[i].pending) << "press " << i + 1;
  }
}

TEST_F(SelectModTest, ANewInstanceResetsTheChosenAddOn) {
  auto* first = Object("First")->AddComponent<SelectMod>();
  frames(1);
  first->mod4();
  first->skin2();
  Object("Second")->AddComponent<SelectMod>();
  frames(1);
  EXPECT_EQ(SelectMod::MOD, 1);
  EXPECT_EQ(SelectMod::SKIN, 2);
  EXPECT_TRUE(SaveSkin::isSkin2);
}

}  // namespace
}  // namespace startup_test
