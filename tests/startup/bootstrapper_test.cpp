// The start-up sequence: consent first, then the controller's
// initialisation and the loading animation within the one consent signal;
// the start without ads when consent settles without them; the surviving
// consent service of a re-entered main scene.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "main_scene_fixture.h"

namespace startup_test {
namespace {

const char* const kInit = "Init e7a30d92b interstitial,banner,rewarded";

class BootstrapperTest : public MainSceneTest {
 protected:
  // Answers the consent request as a device that needs no form does.
  void SettleConsent() {
    ASSERT_TRUE(consentSdk.updatePending());
    consentSdk.CompleteUpdate();
    ASSERT_TRUE(consentSdk.formPending());
    consentSdk.DismissForm();
  }
};

TEST_F(BootstrapperTest, NothingHappensBeforeConsentIsSettled) {
  BuildMainScene();
  EXPECT_EQ(consentSdk.Count("Update"), 0) << "the sequence waits for its start";
  frames(1);
  EXPECT_EQ(consentSdk.Count("Update"), 1);
  advance(20.0);
  EXPECT_TRUE(adSdk.calls().empty()) << "no ad request before consent";
  EXPECT_EQ(loadingText->text(), "Loading");
  EXPECT_EQ(ActivePanels(), "s1");
}

TEST_F(BootstrapperTest, InitializeRunsBeforeStartLoadingWithinTheConsentSignalOnceEach) {
  BuildMainScene();
  frames(1);
  std::vector<std::string> order;
  auto onController = controller->OnInitialized.Subscribe([&] {
    order.push_back(std::string("controller ready, Init calls ") + std::to_string(adSdk.Count(kInit)) +
                    ", LoadA " + (Controller::LoadA ? "true" : "false"));
  });
  consentSdk.CompleteUpdate();
  EXPECT_TRUE(adSdk.calls().empty()) << "the form step still runs";
  consentSdk.DismissForm();
  // StartLoading has run by the time the consent callback returns: it sets
  // LoadA, which was false at the controller's signal.
  EXPECT_EQ(order, std::vector<std::string>{"controller ready, Init calls 1, LoadA false"});
  EXPECT_TRUE(Controller::LoadA);
  EXPECT_EQ(adSdk.Count(kInit), 1);

  const double start = now();
  const auto changes = TextChanges(loadingText, 15.0, start);
  ASSERT_EQ(changes.size(), 30u);
  EXPECT_NEAR(changes.front().first, 0.5, 1e-9);
  EXPECT_NEAR(changes.back().first, 15.0, 1e-9);
  EXPECT_EQ(ActivePanels(), "s2");
  // A second loading animation would request twice at 9.0 s.
  EXPECT_EQ(adSdk.Count("LoadRewardedVideo"), 1);
  EXPECT_EQ(adSdk.Count("DisplayBanner"), 1);
  EXPECT_EQ(adSdk.Count(kInit), 1);
}

TEST_F(BootstrapperTest, DestroyingTheSequenceReleasesItsSubscriptions) {
  BuildMainScene();
  frames(1);
  EXPECT_EQ(consentService->OnInitialized.subscriberCount(), 2u) << "the handler and the join's right side";
  EXPECT_EQ(consentService->OnSettledWithoutAds.subscriberCount(), 1u);
  EXPECT_EQ(controller->OnInitialized.subscriberCount(), 1u);

  engine::Destroy(bootstrapper->gameObject());
  frames(1);
  EXPECT_EQ(consentService->OnInitialized.subscriberCount(), 0u);
  EXPECT_EQ(consentService->OnSettledWithoutAds.subscriberCount(), 0u);
  EXPECT_EQ(controller->OnInitialized.subscriberCount(), 0u);
  SettleConsent();
  EXPECT_TRUE(adSdk.calls().empty()) << "a gone sequence initialises nothing";
}

// How consent can settle without ads, and what the status label then says.
struct WithoutAdsCase {
  const char* name;
  std::optional<consent::FormError> updateError;
  std::optional<consent::FormError> formError;
  bool canRequestAds;
  const char* label;
};
void PrintTo(const WithoutAdsCase& c, std::ostream* out) { *out << c.name; }

class WithoutAdsTest : public BootstrapperTest, public ::testing::WithParamInterface<WithoutAdsCase> {
 protected:
  void SettleWithoutAds() {
    const auto& c = GetParam();
    consentSdk.canRequestAds = c.canRequestAds;
    consentSdk.CompleteUpdate(c.updateError);
    if (!c.updateError) consentSdk.DismissForm(c.formError);
  }
};

TEST_P(WithoutAdsTest, TheAppStillStartsWithoutAnyAdCall) {
  BuildMainScene();
  frames(1);
  SettleWithoutAds();
  EXPECT_EQ(statusText->text(), GetParam().label) << "the label keeps what the consent service wrote";

  const auto changes = TextChanges(loadingText, 15.0, now());
  EXPECT_EQ(changes.size(), 30u);
  EXPECT_EQ(ActivePanels(), "s2");
  EXPECT_TRUE(backAds->activeSelf());
  EXPECT_TRUE(adSdk.calls().empty()) << "no SDK call, so no banner either";
  EXPECT_EQ(statusText->text(), GetParam().label);
  EXPECT_TRUE(Controller::LoadA);
}

TEST_P(WithoutAdsTest, InterstitialStepsPassAndRewardedStepsGrantAtOnce) {
  BuildMainScene();
  frames(1);
  SettleWithoutAds();
  advance(15.0);

  controller->LoadScene(panels[3]);
  EXPECT_EQ(ActivePanels(), "s3");
  controller->LoadScene(panels[9]);
  EXPECT_EQ(ActivePanels(), "s9") << "the interstitial's turn passes at once";
  EXPECT_FALSE(Controller::interIsShow);
  controller->LoadScene(panels[10]);
  EXPECT_EQ(ActivePanels(), "s10");

  SaveSkin::isSkin3 = true;
  adController->ShowRewarded();
  EXPECT_EQ(ActivePanels(), "s6") << "the rewarded video grants at once";
  EXPECT_FALSE(SaveSkin::isSkin3);
  EXPECT_TRUE(adSdk.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    ConsentOutcomes, WithoutAdsTest,
    ::testing::Values(WithoutAdsCase{"UpdateFails", consent::FormError{3, "network"}, std::nullopt, true,
                                     "Consent error"},
                      WithoutAdsCase{"FormFails", std::nullopt, consent::FormError{7, "form"}, true,
                                     "OnConsentInfoUpdated"},
                      WithoutAdsCase{"AdsNotAllowed", std::nullopt, std::nullopt, false, "OnConsentInfoUpdated"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BootstrapperTest, AReenteredMainSceneWorksWithTheSurvivingConsentService) {
  BuildMainScene();
  frames(1);
  SettleConsent();
  advance(15.0);
  ConsentService* first = consentService;
  ASSERT_EQ(ConsentService::Instance, first);

  // The main scene is left: everything but the consent service goes.
  for (auto* object : {controller->gameObject(), adController->gameObject(), saveSkin->gameObject(),
                       back->gameObject(), bootstrapper->gameObject(), panels[1]->parent()}) {
    engine::Destroy(object);
  }
  frames(1);
  EXPECT_EQ(first->OnInitialized.subscriberCount(), 0u) << "the old sequence let go";

  // ... and entered again, with a duplicate consent service of its own.
  adSdk.ClearCalls();
  consentSdk.ClearCalls();
  BuildMainScene();
  ConsentService* duplicate = consentService;
  ASSERT_NE(duplicate, first);
  ASSERT_EQ(bootstrapper->_consentService, duplicate);
  frames(1);
  EXPECT_EQ(ConsentService::Instance, first) << "the duplicate destroyed itself";
  EXPECT_EQ(bootstrapper->consentService(), first);
  EXPECT_EQ(consentSdk.Count("Update"), 1);

  SettleConsent();
  EXPECT_EQ(statusText->text(), "OnConsentInfoUpdated") << "the surviving service writes to this scene's label";
  EXPECT_EQ(adSdk.Count(kInit), 1) << "the new controller is initialised once";
  advance(15.0);
  EXPECT_EQ(ActivePanels(), "s2");
}

}  // namespace
}  // namespace startup_test
