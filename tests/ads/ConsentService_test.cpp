// The consent service against a fake consent SDK: the request it builds,
// the consent paths with their log lines, label and signals, the weak hold
// on the service from the SDK's callbacks, and the single-instance rule.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ads/ConsentService.h"
#include "support/fake_consent_sdk.h"
#include "support/runtime_fixture.h"

namespace {

class ConsentServiceTest : public RuntimeFixture {
 protected:
  std::vector<std::string> LogSince(std::size_t from) const {
    const auto all = logLines();
    return {all.begin() + static_cast<long>(from), all.end()};
  }

  struct Made {
    ConsentService* service;
    engine::Text* label;
  };

  Made MakeService() {
    auto* root = Object("Consent");
    auto* label = Object("Label", root)->AddComponent<engine::Text>();
    label->SetText("scene text");
    auto* service = root->AddComponent<ConsentService>();
    service->testText = label;
    return {service, label};
  }

  void Count(ConsentService& service) {
    initialized = service.OnInitialized.Subscribe([this] { ++initializedCount; });
    withoutAds = service.OnSettledWithoutAds.Subscribe([this] { ++withoutAdsCount; });
  }

  fakes::FakeConsentSdk sdk;
  int initializedCount = 0;
  int withoutAdsCount = 0;
  rx::Subscription initialized;
  rx::Subscription withoutAds;
};

TEST_F(ConsentServiceTest, RequestCarriesTheDefaultSettings) {
  auto made = MakeService();
  made.service->InitializeGDPR();
  ASSERT_EQ(sdk.calls().size(), 1u);
  EXPECT_EQ(sdk.calls()[0],
            "Update tagForUnderAgeOfConsent=false geography=EEA testDevices=7D2A90C4E1F83B56A0C9D4E27F61B83A");
  EXPECT_TRUE(logLines().empty()) << "the outcome arrives later, through the callback";
}

TEST_F(ConsentServiceTest, RequestSettingsComeFromTheConfiguration) {
  struct Case {
    std::map<std::string, std::string> settings;
    std::string call;
    std::vector<std::string> logs;
  };
  const std::vector<Case> cases = {
      {{{"ConsentDebugGeography", "NotEEA"}},
       "Update tagForUnderAgeOfConsent=false geography=NotEEA testDevices=7D2A90C4E1F83B56A0C9D4E27F61B83A", {}},
      {{{"ConsentDebugGeography", "Disabled"}, {"ConsentTestDeviceHashedId", ""}},
       "Update tagForUnderAgeOfConsent=false geography=Disabled testDevices=", {}},
      {{{"ConsentTagForUnderAgeOfConsent", "true"}, {"ConsentTestDeviceHashedId", "ABCDEF"}},
       "Update tagForUnderAgeOfConsent=true geography=EEA testDevices=ABCDEF", {}},
      {{{"ConsentDebugGeography", "eea"}},
       "Update tagForUnderAgeOfConsent=false geography=EEA testDevices=7D2A90C4E1F83B56A0C9D4E27F61B83A",
       {"warning Setting ConsentDebugGeography must be EEA, NotEEA or Disabled, not \"eea\"; using EEA"}},
      {{{"ConsentTagForUnderAgeOfConsent", "yes"}},
       "Update tagForUnderAgeOfConsent=false geography=EEA testDevices=7D2A90C4E1F83B56A0C9D4E27F61B83A",
       {"warning Setting ConsentTagForUnderAgeOfConsent must be true or false, not \"yes\"; using false"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    options.settings = c.settings;
    Restart();
    sdk.ClearCalls();
    const auto logStart = logLines().size();
    MakeService().service->InitializeGDPR();
    ASSERT_FALSE(sdk.calls().empty());
    EXPECT_EQ(sdk.calls().back(), c.call);
    EXPECT_EQ(LogSince(logStart), c.logs);
  }
}

struct PathCase {
  std::string name;
  std::optional<consent::FormError> updateError;
  std::optional<consent::FormError> formError;
  bool canRequestAds;
  std::vector<std::string> logs;
  std::string label;
  int initialized;
  int withoutAds;
};

TEST_F(ConsentServiceTest, ConsentPathsLogLabelAndSignal) {
  const consent::FormError updateError{2, "network down"};
  const consent::FormError formError{7, "form unavailable"};
  const std::vector<PathCase> cases = {
      {"NoFormOrAccepted", std::nullopt, std::nullopt, true,
       {"info OnConsentInfoUpdated", "info Load and show consent form", "info TriggerConsentInitialized"},
       "OnConsentInfoUpdated", 1, 0},
      {"UpdateError", updateError, std::nullopt, true,
       {"info OnConsentInfoUpdated", "info Consent error", "error FormError(2): network down"}, "Consent error", 0,
       1},
      {"FormError", std::nullopt, formError, true,
       {"info OnConsentInfoUpdated", "info Load and show consent form", "info Form error",
        "error FormError(7): form unavailable"},
       "OnConsentInfoUpdated", 0, 1},
      {"AdsNotAllowed", std::nullopt, std::nullopt, false,
       {"info OnConsentInfoUpdated", "info Load and show consent form"}, "OnConsentInfoUpdated", 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    sdk.ClearCalls();
    initializedCount = withoutAdsCount = 0;
    sdk.canRequestAds = c.canRequestAds;
    const auto logStart = logLines().size();
    auto made = MakeService();
    Count(*made.service);

    made.service->InitializeGDPR();
    ASSERT_TRUE(sdk.updatePending());
    EXPECT_EQ(made.label->text(), "scene text");
    sdk.CompleteUpdate(c.updateError);
    EXPECT_EQ(sdk.formPending(), !c.updateError) << "the form step follows only a successful update";
    if (sdk.formPending()) {
      EXPECT_EQ(withoutAdsCount + initializedCount, 0) << "nothing is settled before the form step ends";
      sdk.DismissForm(c.formError);
    }
    EXPECT_EQ(LogSince(logStart), c.logs);
    EXPECT_EQ(made.label->text(), c.label);
    EXPECT_EQ(initializedCount, c.initialized);
    EXPECT_EQ(withoutAdsCount, c.withoutAds);
    // The can-request-ads test is asked only after a clean form step.
    EXPECT_EQ(sdk.Count("CanRequestAds"), (!c.updateError && !c.formError) ? 1 : 0);
  }
}

TEST_F(ConsentServiceTest, ALateSubscriberSeesNoEarlierSignal) {
  auto made = MakeService();
  made.service->InitializeGDPR();
  sdk.CompleteUpdate();
  sdk.DismissForm();
  Count(*made.service);
  frames(2);
  EXPECT_EQ(initializedCount, 0);
  // A new request raises again, once.
  made.service->InitializeGDPR();
  sdk.CompleteUpdate();
  sdk.DismissForm();
  EXPECT_EQ(initializedCount, 1);
}

TEST_F(ConsentServiceTest, ASecondRequestWaitsForTheFirstAndTakesItsOutcome) {
  struct Case {
    const char* name;
    std::optional<consent::FormError> formError;
    int initialized;
    int withoutAds;
  };
  const std::vector<Case> cases = {
      {"ads allowed", std::nullopt, 1, 0},
      {"form error", consent::FormError{7, "form unavailable"}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    sdk.ClearCalls();
    initializedCount = withoutAdsCount = 0;
    auto made = MakeService();
    made.service->InitializeGDPR();
    sdk.CompleteUpdate();
    ASSERT_TRUE(sdk.formPending());

    // The main scene is entered again while the form is up: its start-up
    // sequence asks, then subscribes.
    const auto logStart = logLines().size();
    made.service->InitializeGDPR();
    Count(*made.service);
    EXPECT_EQ(sdk.Count("Update"), 1) << "no second request";
    EXPECT_EQ(LogSince(logStart), std::vector<std::string>{"info Consent request under way; waiting for its answer"});
    sdk.DismissForm(c.formError);
    EXPECT_EQ(initializedCount, c.initialized) << "the waiting caller takes the first request's outcome";
    EXPECT_EQ(withoutAdsCount, c.withoutAds);

    // Once settled, a new request goes to the SDK again.
    made.service->InitializeGDPR();
    EXPECT_EQ(sdk.Count("Update"), 2);
  }
}

TEST_F(ConsentServiceTest, CallbacksAfterTheServiceIsGoneDoNothing) {
  for (bool duringForm : {false, true}) {
    SCOPED_TRACE(duringForm);
    Restart();
    sdk.ClearCalls();
    auto made = MakeService();
    made.service->InitializeGDPR();
    if (duringForm) sdk.CompleteUpdate();
    const auto logsBefore = logLines().size();
    engine::Destroy(made.service->gameObject());
    frames(1);
    EXPECT_EQ(ConsentService::Instance, nullptr);
    if (duringForm) {
      sdk.DismissForm();
    } else {
      sdk.CompleteUpdate();
    }
    EXPECT_EQ(logLines().size(), logsBefore);
    EXPECT_EQ(sdk.Count("LoadAndShow"), duringForm ? 1 : 0);
  }
}

TEST_F(ConsentServiceTest, ASecondServiceDestroysItselfAndTheFirstServes) {
  auto first = MakeService();
  EXPECT_EQ(ConsentService::Instance, first.service);
  EXPECT_TRUE(first.service->serving());
  auto* secondObject = Object("Consent2");
  auto* second = secondObject->AddComponent<ConsentService>();
  EXPECT_FALSE(second->serving());
  frames(1);
  EXPECT_EQ(ConsentService::Instance, first.service);
  bool secondStillThere = false;
  for (auto* root : runtime().roots()) secondStillThere |= root == secondObject;
  EXPECT_FALSE(secondStillThere);
}

TEST_F(ConsentServiceTest, ADuplicateHandsItsLabelToTheServingObject) {
  // As a scene load that re-enters the scene does it: the duplicate's label
  // is set before it is created. The serving object's own label went with
  // the scene that was left.
  auto first = MakeService();
  engine::Destroy(first.label->gameObject());
  frames(1);
  EXPECT_EQ(first.service->testText, nullptr) << "a label that is gone is not kept";

  auto* secondObject = Object("Consent2");
  auto* newLabel = Object("Label2", secondObject)->AddComponent<engine::Text>();
  auto* holder = Object("Holder");
  holder->SetActive(false);
  auto* second = holder->AddComponent<ConsentService>();
  second->testText = newLabel;
  holder->SetActive(true);
  frames(1);

  EXPECT_EQ(ConsentService::Instance, first.service);
  EXPECT_EQ(first.service->testText, newLabel);
  first.service->InitializeGDPR();
  sdk.CompleteUpdate(consent::FormError{3, "offline"});
  EXPECT_EQ(newLabel->text(), "Consent error") << "the progress shows on the scene that is loaded now";
}

TEST_F(ConsentServiceTest, RegisteredWithItsFieldAndOperations) {
  const engine::TypeInfo* info = engine::TypeRegistry().Find("GDPRService");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> fields, operations;
  for (const auto& field : info->fields) fields.push_back(field.name);
  for (const auto& operation : info->operations) operations.push_back(operation.name);
  EXPECT_EQ(fields, std::vector<std::string>{"testText"});
  EXPECT_EQ(operations, (std::vector<std::string>{"InitializeGDPR", "TriggerConsentInitialized"}));

  // The label is a scene reference: it resolves to a text on an object.
  const engine::FieldInfo* label = info->FindField("testText");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->kind, engine::FieldKind::Component);
  auto made = MakeService();
  EXPECT_EQ(label->findOn(made.label->gameObject()), made.label);
}

TEST_F(ConsentServiceTest, TheNextServiceServesOnceTheFirstIsGone) {
  auto first = MakeService();
  engine::Destroy(first.service->gameObject());
  frames(1);
  EXPECT_EQ(ConsentService::Instance, nullptr);
  auto next = MakeService();
  EXPECT_EQ(ConsentService::Instance, next.service);
}

}  // namespace

// One consent form at a time: the privacy options opened while consent is
// looked up come first, and the consent form that falls due meanwhile is
// shown once they have gone, not failed.
TEST_F(ConsentServiceTest, TheConsentFormWaitsForThePrivacyOptionsOnScreen) {
  auto made = MakeService();
  Count(*made.service);
  sdk.privacyOptionsRequired = true;
  made.service->InitializeGDPR();
  ASSERT_TRUE(made.service->ShowPrivacyOptions());
  sdk.CompleteUpdate();
  EXPECT_FALSE(sdk.formPending()) << "no second form while the privacy options are up";
  EXPECT_EQ(sdk.Count("LoadAndShowConsentFormIfRequired"), 0);

  sdk.DismissPrivacyForm();
  ASSERT_TRUE(sdk.formPending());
  sdk.DismissForm();
  EXPECT_EQ(initializedCount, 1);
  EXPECT_EQ(withoutAdsCount, 0);

  // And the other way round: the privacy options asked for while the
  // consent form is up come after it.
  made.service->InitializeGDPR();
  sdk.CompleteUpdate();
  ASSERT_TRUE(sdk.formPending());
  EXPECT_TRUE(made.service->ShowPrivacyOptions());
  EXPECT_FALSE(sdk.privacyFormPending());
  sdk.DismissForm();
  EXPECT_TRUE(sdk.privacyFormPending());
}

// A form that could not be shown because another one is up is no consent
// error: the consent form is asked for again a moment later.
TEST_F(ConsentServiceTest, AFormAlreadyOnScreenIsNoConsentError) {
  auto made = MakeService();
  Count(*made.service);
  frames(1);
  made.service->InitializeGDPR();
  sdk.CompleteUpdate();
  sdk.DismissForm(consent::FormError{consent::kFormAlreadyShown, "A consent form is already on screen"});
  EXPECT_EQ(withoutAdsCount, 0);
  EXPECT_EQ(LogSince(0), (std::vector<std::string>{"info OnConsentInfoUpdated", "info Load and show consent form",
                                                   "info Consent form waits for the form on screen"}));
  advance(1.0);
  ASSERT_TRUE(sdk.formPending()) << "asked for again";
  sdk.DismissForm();
  EXPECT_EQ(initializedCount, 1);
}

// After consent settled without ads (a real form error), an answer on the
// privacy options that allows ads turns them on, once; one that does not,
// or a privacy form that fails, changes nothing.
TEST_F(ConsentServiceTest, APrivacyAnswerAfterAFormErrorAllowsAdsLater) {
  struct Case {
    const char* name;
    bool canRequestAds;
    std::optional<consent::FormError> privacyError;
    int allowed;
  };
  const std::vector<Case> cases = {
      {"accepted", true, std::nullopt, 1},
      {"ads still not allowed", false, std::nullopt, 0},
      {"the privacy form fails", true, consent::FormError{3, "unavailable"}, 0},
  };
  for (const Case& c : cases) {
    auto made = MakeService();
    Count(*made.service);
    int allowed = 0;
    auto later = made.service->OnAdsAllowedLater.Subscribe([&] { ++allowed; });
    sdk.privacyOptionsRequired = true;
    made.service->InitializeGDPR();
    sdk.CompleteUpdate();
    sdk.DismissForm(consent::FormError{3, "Form unavailable"});
    ASSERT_EQ(withoutAdsCount, 1) << c.name;
    sdk.canRequestAds = c.canRequestAds;
    ASSERT_TRUE(made.service->ShowPrivacyOptions()) << c.name;
    sdk.DismissPrivacyForm(c.privacyError);
    EXPECT_EQ(allowed, c.allowed) << c.name;
    EXPECT_EQ(initializedCount, 0) << c.name << ": the start-up signal is not raised a second time";
    if (allowed) {
      // Once ads are on, a further answer raises nothing more.
      made.service->ShowPrivacyOptions();
      sdk.DismissPrivacyForm();
      EXPECT_EQ(allowed, 1) << c.name;
    }
    engine::Destroy(made.service->gameObject());
    frames(1);
    withoutAdsCount = 0;
    sdk.canRequestAds = true;
  }
}
