// The toast line: messages shown one at a time, each for its whole time, in
// the order of their moments; a notice goes first and the message it
// displaced is shown again whole; nothing shows under a full-screen ad, and
// a message an ad came over is shown again once it has gone.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/AdController.h"
#include "export/ToastQueue.h"
#include "support/fake_ad_sdk.h"
#include "support/runtime_fixture.h"

namespace export_test {
namespace {

constexpr content::LocalizedText kFirst{"first", "первый", "primero", "primeiro", "الأول"};
constexpr content::LocalizedText kSecond{"second", "второй", "segundo", "segundo", "الثاني"};
constexpr content::LocalizedText kNotice{"notice", "уведомление", "aviso", "aviso", "إشعار"};

class ToastQueueTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    adController = Object("ISController")->AddComponent<AdController>();
    toast = Object("Toast")->AddComponent<engine::Text>();
    toast->gameObject()->SetActive(false);
    queue = Object("Toasts")->AddComponent<ToastQueue>();
    queue->_adController = adController;
    frames(1);
    start = now();
  }

  double now() { return static_cast<double>(runtime().timeMicros()) / 1e6; }

  // What the toast shows frame by frame for `seconds`: each change, with
  // its time from the start of the test ("" while hidden).
  std::vector<std::pair<double, std::string>> Shown(double seconds) {
    std::vector<std::pair<double, std::string>> changes;
    std::string last = Current();
    const int count = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < count; ++i) {
      frames(1);
      if (Current() != last) {
        last = Current();
        changes.emplace_back(now() - start, last);
      }
    }
    return changes;
  }
  std::string Current() const { return toast->gameObject()->activeSelf() ? toast->text() : ""; }

  static void ExpectChanges(const std::vector<std::pair<double, std::string>>& found,
                            const std::vector<std::pair<double, std::string>>& expected) {
    ASSERT_EQ(found.size(), expected.size());
    for (size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].first, expected[i].first, 1e-9) << "change " << i + 1;
      EXPECT_EQ(found[i].second, expected[i].second) << "change " << i + 1;
    }
  }

  fakes::FakeAdSdk adSdk;
  AdController* adController = nullptr;
  engine::Text* toast = nullptr;
  ToastQueue* queue = nullptr;
  double start = 0;
};

TEST_F(ToastQueueTest, MessagesComeInTheOrderOfTheirMomentsEachForItsWholeTime) {
  queue->Add(toast, kSecond, start + 1.5, 2.0);
  queue->Add(toast, kFirst, start + 1.0, 2.0);
  ExpectChanges(Shown(6), {{1.0, "first"}, {3.0, "second"}, {5.0, ""}});
}

TEST_F(ToastQueueTest, ANoticeGoesFirstAndTheMessageItDisplacedIsShownAgainWhole) {
  queue->Add(toast, kFirst, start, 2.0);
  advance(0.5);
  queue->Add(toast, kSecond, start + 1.0, 2.0);
  queue->Add(toast, kNotice, now(), 2.0, true);
  EXPECT_EQ(Current(), "notice") << "a notice answers at once";
  ExpectChanges(Shown(6), {{2.5, "first"}, {4.5, "second"}, {6.5, ""}});
}

TEST_F(ToastQueueTest, NothingShowsUnderAFullScreenAdAndWhatItCameOverIsShownAgain) {
  adController->Initialize();
  queue->Add(toast, kFirst, start, 2.0);
  advance(1.0);
  adController->ShowInterstitial();
  frames(1);
  EXPECT_EQ(Current(), "") << "the ad covers the screen";
  queue->Add(toast, kSecond, now(), 2.0);
  advance(5.0);
  EXPECT_EQ(Current(), "") << "nothing starts under the ad";
  const double closed = now();
  adSdk.InterstitialClosed.Raise();
  frames(1);
  EXPECT_EQ(Current(), "first");
  const auto changes = Shown(4.5);
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NEAR(changes[0].first - closed, 2.0, 0.011);
  EXPECT_EQ(changes[0].second, "second");
  EXPECT_EQ(changes[1].second, "");
}

TEST_F(ToastQueueTest, TheTextIsChosenInTheLanguageOfTheMomentItIsShown) {
  queue->Add(toast, kFirst, start + 1.0, 2.0);
  runtime().SetLanguage("ru");
  advance(1.0);
  EXPECT_EQ(Current(), "первый");
}

}  // namespace
}  // namespace export_test
