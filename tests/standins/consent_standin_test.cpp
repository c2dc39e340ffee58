// The stand-in consent SDK: callbacks on a later frame, the form on screen
// until answered, the answer remembered in the data folder across starts,
// the can-request-ads test, errors by setting and the privacy-options form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/standins/consent_standin.h"
#include "support/runtime_fixture.h"

namespace {

using standins::ConsentAnswer;
using standins::ConsentStandin;

class ConsentStandinTest : public RuntimeFixture {
 protected:
  ConsentStandinTest() { consent::InstallSdk(&sdk); }
  ~ConsentStandinTest() override { consent::InstallSdk(nullptr); }

  consent::Completion Recorder(std::optional<std::string>& into, bool& called) {
    return [this, &into, &called](const consent::FormError* error) {
      EXPECT_FALSE(insideCall) << "completion inside the call that started it";
      called = true;
      into = error ? std::optional<std::string>(error->message) : std::nullopt;
    };
  }

  // Update, then the form step; returns whether the form is on screen.
  bool UpdateAndAskForm(consent::DebugGeography geography = consent::DebugGeography::EEA) {
    consent::RequestParameters request;
    request.debugSettings.geography = geography;
    insideCall = true;
    sdk.Update(request, Recorder(updateError, updated));
    insideCall = false;
    frames(1);
    EXPECT_TRUE(updated);
    if (updateError) return false;
    insideCall = true;
    sdk.LoadAndShowConsentFormIfRequired(Recorder(formError, dismissed));
    insideCall = false;
    frames(1);
    return sdk.formShown();
  }

  std::string StoreText() const {
    std::ifstream in(dataDir() / "consent.json");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  ConsentStandin sdk;
  bool insideCall = false;
  bool updated = false;
  bool dismissed = false;
  std::optional<std::string> updateError;
  std::optional<std::string> formError;
};

TEST_F(ConsentStandinTest, WithoutAFormTheFormStepEndsAtOnceAndAdsMayBeRequested) {
  sdk.settings().formRequired = false;
  EXPECT_FALSE(UpdateAndAskForm());
  EXPECT_TRUE(dismissed);
  EXPECT_EQ(formError, std::nullopt);
  EXPECT_TRUE(sdk.CanRequestAds());
  EXPECT_FALSE(std::filesystem::exists(dataDir() / "consent.json")) << "nothing to remember without a form";
  EXPECT_TRUE(HasTrace("consent update"));
  EXPECT_TRUE(HasTrace("consent form"));
}

TEST_F(ConsentStandinTest, ARequiredFormStaysUntilAnsweredAndTheAnswerIsRemembered) {
  struct Case {
    ConsentAnswer answer;
    std::string stored;
  };
  for (const auto& c : {Case{ConsentAnswer::Accepted, "{\"consent\":\"accepted\"}\n"},
                        Case{ConsentAnswer::Rejected, "{\"consent\":\"rejected\"}\n"}}) {
    SCOPED_TRACE(c.stored);
    std::filesystem::remove(dataDir() / "consent.json");
    dismissed = updated = false;
    {
      ConsentStandin first;
      first.settings().formRequired = true;
      consent::InstallSdk(&first);
      consent::RequestParameters request;
      first.Update(request, Recorder(updateError, updated));
      frames(1);
      EXPECT_FALSE(first.CanRequestAds()) << "consent is not settled yet";
      first.LoadAndShowConsentFormIfRequired(Recorder(formError, dismissed));
      frames(1);
      EXPECT_EQ(first.form(), ConsentStandin::Form::Consent);
      advance(30);
      EXPECT_FALSE(dismissed) << "the form waits for the user";
      insideCall = true;
      EXPECT_TRUE(first.Answer(c.answer));
      insideCall = false;
      EXPECT_FALSE(first.formShown());
      frames(1);
      EXPECT_TRUE(dismissed);
      EXPECT_EQ(formError, std::nullopt);
      // A rejection still settles consent: non-personalised ads may run.
      EXPECT_TRUE(first.CanRequestAds());
      EXPECT_EQ(StoreText(), c.stored);
      EXPECT_FALSE(first.Answer(c.answer)) << "no form left to answer";
    }
    // The next start: the remembered answer means no form.
    ConsentStandin next;
    next.settings().formRequired = true;
    consent::InstallSdk(&next);
    EXPECT_TRUE(next.CanRequestAds()) << "the stored state answers before the update";
    dismissed = updated = false;
    next.Update({}, Recorder(updateError, updated));
    frames(1);
    next.LoadAndShowConsentFormIfRequired(Recorder(formError, dismissed));
    EXPECT_FALSE(next.formShown());
    frames(1);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(next.rememberedAnswer(), c.answer);
    consent::InstallSdk(&sdk);
  }
}

TEST_F(ConsentStandinTest, TheAnswerCountsWhileItIsWrittenAndAFailedWriteIsWarned) {
  sdk.settings().formRequired = true;
  ASSERT_TRUE(UpdateAndAskForm());
  auto faults = runtime().fileFaults();
  faults.dataReadOnly = true;
  runtime().SetFileFaults(faults);
  sdk.Answer(ConsentAnswer::Accepted);
  // An update before the write is done finds the answer on its way.
  sdk.Update({}, nullptr);
  sdk.LoadAndShowConsentFormIfRequired(nullptr);
  EXPECT_FALSE(sdk.formShown());

  frames(1);

  const std::string store = (dataDir() / "consent.json").string();
  EXPECT_EQ(logLines(), std::vector<std::string>{"warning Consent answer not remembered: Cannot write file: "
                                                 "Read-only file system: " + store});
  EXPECT_TRUE(sdk.CanRequestAds()) << "it still counts for this run";
  EXPECT_EQ(sdk.rememberedAnswer(), std::nullopt) << "and is asked for again at the next start";
}

TEST_F(ConsentStandinTest, AnUnreadableStoreMeansNoRememberedAnswer) {
  for (const char* content : {"", "not json", "{\"consent\":true}", "{\"consent\":\"maybe\"}", "[1,2]"}) {
    SCOPED_TRACE(content);
    std::ofstream(dataDir() / "consent.json") << content;
    EXPECT_EQ(sdk.rememberedAnswer(), std::nullopt);
  }
  sdk.settings().formRequired = true;
  EXPECT_TRUE(UpdateAndAskForm());
}

TEST_F(ConsentStandinTest, ErrorsBySetting) {
  struct Case {
    std::string name;
    bool formRequired;
    std::string updateError;
    std::string formError;
    std::optional<std::string> wantUpdateError;
    std::optional<std::string> wantFormError;
  };
  const std::vector<Case> cases = {
      {"update error", false, "no network", "", "no network", std::nullopt},
      {"form error", true, "", "form broken", std::nullopt, "form broken"},
      {"form error without a form", false, "", "form broken", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConsentStandin standin;
    consent::InstallSdk(&standin);
    standin.settings().formRequired = c.formRequired;
    standin.settings().updateError = c.updateError;
    standin.settings().formError = c.formError;
    updated = dismissed = false;
    updateError = formError = std::nullopt;
    consent::RequestParameters request;
    standin.Update(request, Recorder(updateError, updated));
    frames(1);
    EXPECT_EQ(updateError, c.wantUpdateError);
    if (!updateError) {
      standin.LoadAndShowConsentFormIfRequired(Recorder(formError, dismissed));
      frames(1);
      EXPECT_TRUE(dismissed);
      EXPECT_EQ(formError, c.wantFormError);
      EXPECT_FALSE(standin.formShown());
    }
    consent::InstallSdk(&sdk);
  }
}

TEST_F(ConsentStandinTest, AdsOffForbidsAdsWhateverTheConsent) {
  sdk.settings().formRequired = false;
  sdk.settings().adsAllowed = false;
  UpdateAndAskForm();
  EXPECT_TRUE(dismissed);
  EXPECT_FALSE(sdk.CanRequestAds());
}

TEST_F(ConsentStandinTest, FormStepBeforeAnUpdateFails) {
  sdk.LoadAndShowConsentFormIfRequired(Recorder(formError, dismissed));
  frames(1);
  EXPECT_TRUE(dismissed);
  EXPECT_TRUE(formError.has_value());
  EXPECT_FALSE(sdk.CanRequestAds());
}

TEST_F(ConsentStandinTest, PrivacyOptionsAreRequiredInTheEeaOrAfterAForm) {
  struct Case {
    consent::DebugGeography geography;
    bool formRequired;
    bool required;
  };
  for (const auto& c : {Case{consent::DebugGeography::EEA, false, true},
                        Case{consent::DebugGeography::NotEEA, false, false},
                        Case{consent::DebugGeography::Disabled, false, false},
                        Case{consent::DebugGeography::NotEEA, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.geography) * 10 + c.formRequired);
    std::filesystem::remove(dataDir() / "consent.json");
    ConsentStandin standin;
    standin.settings().formRequired = c.formRequired;
    consent::RequestParameters request;
    request.debugSettings.geography = c.geography;
    standin.Update(request, nullptr);
    frames(1);
    EXPECT_EQ(standin.PrivacyOptionsRequired(), c.required);
  }
}

TEST_F(ConsentStandinTest, PrivacyOptionsFormAsksAgainAndUpdatesTheRememberedAnswer) {
  sdk.settings().formRequired = true;
  ASSERT_TRUE(UpdateAndAskForm());
  sdk.Answer(ConsentAnswer::Accepted);
  frames(1);
  ASSERT_TRUE(sdk.PrivacyOptionsRequired());
  bool closed = false;
  std::optional<std::string> error;
  sdk.ShowPrivacyOptionsForm(Recorder(error, closed));
  EXPECT_EQ(sdk.form(), ConsentStandin::Form::PrivacyOptions);
  EXPECT_TRUE(HasTrace("consent privacy-options"));
  sdk.Answer(ConsentAnswer::Rejected);
  frames(1);
  EXPECT_TRUE(closed);
  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(sdk.rememberedAnswer(), ConsentAnswer::Rejected);
}

TEST_F(ConsentStandinTest, PrivacyOptionsFormFailsWhenNotRequired) {
  sdk.settings().formRequired = false;
  UpdateAndAskForm(consent::DebugGeography::NotEEA);
  bool closed = false;
  std::optional<std::string> error;
  sdk.ShowPrivacyOptionsForm(Recorder(error, closed));
  EXPECT_FALSE(sdk.formShown());
  frames(1);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(error.has_value());
}

TEST_F(ConsentStandinTest, CompletionsDueAfterTheStandinIsGoneAreDropped) {
  bool called = false;
  std::optional<std::string> error;
  {
    ConsentStandin standin;
    standin.Update({}, Recorder(error, called));
  }
  frames(2);
  EXPECT_FALSE(called);
}

}  // namespace
