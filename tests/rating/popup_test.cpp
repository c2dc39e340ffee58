// The rate popup: its half-second delay after the carrier starts, closing
// it, and opening the store page.
#include <memory>
#include <string>
#include <vector>

#include "activation_recorder.h"
#include "rating/DimmedRatePopupButtons.h"
#include "rating/RatePopupButtons.h"
#include "rating/RatePopupOpener.h"
#include "support/runtime_fixture.h"

namespace {

using rating_test::ActivationRecorder;
using rating_test::ChangeLog;

class PopupTest : public RuntimeFixture {
 protected:
  void SetUp() override { Build(); }

  void Build() {
    changes = std::make_shared<ChangeLog>();
    carrier = Object("s2");
    grey = MakeImage("Grey", carrier);
    popup = MakeImage("RatPopup", carrier);
    popup->gameObject()->SetActive(false);
    grey->gameObject()->SetActive(false);
    changes->clear();
    // The carrier's component is added last, with its field set, as a
    // scene load does it; it starts on the next frame.
    rat = carrier->AddComponent<RatePopupOpener>();
    rat->rat = popup;
  }

  engine::Image* MakeImage(const std::string& name, engine::GameObject* parent) {
    auto* object = Object(name, parent);
    object->AddComponent<ActivationRecorder>()->log = changes;
    return object->AddComponent<engine::Image>();
  }

  double now() const { return static_cast<double>(const_cast<PopupTest*>(this)->runtime().timeMicros()) / 1e6; }
  bool popupShown() const { return popup->gameObject()->activeSelf(); }

  std::shared_ptr<ChangeLog> changes;
  engine::GameObject* carrier = nullptr;
  engine::Image* grey = nullptr;
  engine::Image* popup = nullptr;
  RatePopupOpener* rat = nullptr;
};

TEST_F(PopupTest, ThePopupAppearsHalfASecondAfterTheCarrierStarts) {
  frames(1);  // the carrier's start
  const double started = now();
  while (!popupShown() && now() < started + 2) frames(1);
  EXPECT_NEAR(now() - started, 0.5, 1e-9);
}

TEST_F(PopupTest, ThePopupComesOncePerStart) {
  advance(1.0);
  ASSERT_TRUE(popupShown());
  popup->gameObject()->SetActive(false);

  // Hidden and shown again, the carrier does not start again.
  carrier->SetActive(false);
  carrier->SetActive(true);
  advance(2.0);
  EXPECT_FALSE(popupShown());
}

TEST_F(PopupTest, CloseRatHidesThePopupThenTheDimmingImage) {
  auto* closer = carrier->AddComponent<DimmedRatePopupButtons>();
  closer->rat = popup;
  closer->grey = grey;
  popup->gameObject()->SetActive(true);
  grey->gameObject()->SetActive(true);
  changes->clear();

  closer->CloseRate();

  EXPECT_EQ(*changes, (ChangeLog{"hide RatPopup", "hide Grey"}));
}

TEST_F(PopupTest, CloseRatImageHidesOnlyThePopup) {
  auto* closer = carrier->AddComponent<RatePopupButtons>();
  closer->rat = popup;
  popup->gameObject()->SetActive(true);
  grey->gameObject()->SetActive(true);
  changes->clear();

  closer->CloseRate();

  EXPECT_EQ(*changes, ChangeLog{"hide RatPopup"});
  EXPECT_TRUE(grey->gameObject()->activeSelf());
}

TEST_F(PopupTest, TheBackKeyClosesTheDimmedPopupOnPlatformsWithOne) {
  struct Case {
    engine::PlatformKind platform;
    bool closes;
  };
  for (const Case c : {Case{engine::PlatformKind::Android, true}, Case{engine::PlatformKind::EditorWindows, true},
                       Case{engine::PlatformKind::Desktop, false}}) {
    Restart();
    Build();
    runtime().SetPlatform(c.platform);
    // On the popup itself, as the install screen has it.
    auto* closer = popup->gameObject()->AddComponent<DimmedRatePopupButtons>();
    closer->rat = popup;
    closer->grey = grey;
    popup->gameObject()->SetActive(true);
    grey->gameObject()->SetActive(true);
    frames(1);
    changes->clear();

    runtime().PressKey(engine::input::Key::Escape);
    frames(1);
    const ChangeLog expected = c.closes ? ChangeLog{"hide RatPopup", "hide Grey"} : ChangeLog{};
    EXPECT_EQ(*changes, expected) << "platform " << static_cast<int>(c.platform);
  }
}

TEST_F(PopupTest, TheBackKeyLeavesAHiddenPopupAlone) {
  auto* closer = popup->gameObject()->AddComponent<DimmedRatePopupButtons>();
  closer->rat = popup;
  closer->grey = grey;
  grey->gameObject()->SetActive(true);
  frames(1);
  changes->clear();

  runtime().PressKey(engine::input::Key::Escape);
  frames(1);
  EXPECT_TRUE(changes->empty());
  EXPECT_TRUE(grey->gameObject()->activeSelf());
}

struct OpenCase {
  const char* name;
  const char* package;
  bool withGrey;  // DimmedRatePopupButtons (with the dimming image) or RatePopupButtons
};
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class StoreOpenTest : public PopupTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(StoreOpenTest, OpenAsksForTheStorePageAndLeavesThePopupOnScreen) {
  const OpenCase& c = GetParam();
  options.packageIdentifier = c.package;
  Restart();
  Build();
  std::vector<std::string> opened;
  runtime().onOpenUrl = [&](const std::string& url) { opened.push_back(url); };
  frames(1);
  popup->gameObject()->SetActive(true);
  grey->gameObject()->SetActive(true);
  changes->clear();

  if (c.withGrey) {
    auto* closer = carrier->AddComponent<DimmedRatePopupButtons>();
    closer->rat = popup;
    closer->grey = grey;
    closer->Open();
  } else {
    auto* closer = carrier->AddComponent<RatePopupButtons>();
    closer->rat = popup;
    closer->Open();
  }

  const std::string address = std::string("market://details?id=") + c.package;
  EXPECT_EQ(opened, std::vector<std::string>{address});
  EXPECT_TRUE(HasTrace("open url " + address));
  EXPECT_TRUE(changes->empty()) << "Open closes nothing";
  EXPECT_TRUE(popupShown());
}

INSTANTIATE_TEST_SUITE_P(Buttons, StoreOpenTest,
                         ::testing::Values(OpenCase{"CloseRat", "com.quellmar.javaedition.addons", true},
                                           OpenCase{"CloseRatImage", "com.quellmar.javaedition.addons", false},
                                           OpenCase{"OtherPackage", "org.example.other", true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
