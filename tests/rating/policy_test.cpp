// The privacy button: the consent SDK's privacy-options form when the SDK
// requires one, else the configured policy page, else nothing.
#include <string>
#include <vector>

#include "rating/OpenPolicy.h"
#include "support/fake_consent_sdk.h"
#include "support/runtime_fixture.h"

namespace {

struct PolicyCase {
  const char* name;
  bool optionsRequired;
  const char* policyUrl;  // null: no setting
  std::vector<std::string> consentCalls;
  std::vector<std::string> opened;
};
void PrintTo(const PolicyCase& c, std::ostream* out) { *out << c.name; }

class OpenPolicyTest : public RuntimeFixture, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(OpenPolicyTest, ClickDoesWhatTheConsentStateAndTheSettingsSay) {
  const PolicyCase& c = GetParam();
  if (c.policyUrl) options.settings["PrivacyPolicyUrl"] = c.policyUrl;
  Restart();
  fakes::FakeConsentSdk consentSdk;
  consentSdk.privacyOptionsRequired = c.optionsRequired;
  std::vector<std::string> opened;
  runtime().onOpenUrl = [&](const std::string& url) { opened.push_back(url); };
  auto* policy = Object("Privacy")->AddComponent<OpenPolicy>();
  frames(1);
  const auto screen = runtime().screenVersion();

  policy->Click();
  frames(1);

  EXPECT_EQ(consentSdk.calls(), c.consentCalls);
  EXPECT_EQ(opened, c.opened);
  EXPECT_EQ(runtime().screenVersion(), screen) << "the button changes nothing on the app's screen";
  EXPECT_TRUE(logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenPolicyTest,
    ::testing::Values(
        PolicyCase{"OptionsRequired", true, nullptr, {"PrivacyOptionsRequired", "ShowPrivacyOptionsForm"}, {}},
        PolicyCase{"OptionsRequiredBeforeThePage",
                   true,
                   "https://example.org/privacy",
                   {"PrivacyOptionsRequired", "ShowPrivacyOptionsForm"},
                   {}},
        PolicyCase{"PolicyPage",
                   false,
                   "https://example.org/privacy",
                   {"PrivacyOptionsRequired"},
                   {"https://example.org/privacy"}},
        PolicyCase{"Nothing", false, nullptr, {"PrivacyOptionsRequired"}, {}},
        PolicyCase{"EmptySetting", false, "", {"PrivacyOptionsRequired"}, {}}),
    [](const auto& test) { return std::string(test.param.name); });

class OpenPolicyFormTest : public RuntimeFixture {};

TEST_F(OpenPolicyFormTest, AFormErrorIsAWarningEvenAfterTheButtonIsGone) {
  fakes::FakeConsentSdk consentSdk;
  consentSdk.privacyOptionsRequired = true;
  auto* policy = Object("Privacy")->AddComponent<OpenPolicy>();
  policy->Click();
  engine::Destroy(policy->gameObject());
  frames(1);

  consentSdk.DismissPrivacyForm(consent::FormError{3, "form unavailable"});
  EXPECT_EQ(logLines(), std::vector<std::string>{"warning Privacy options form: FormError(3): form unavailable"});
}

TEST_F(OpenPolicyFormTest, ADismissedFormLogsNothing) {
  fakes::FakeConsentSdk consentSdk;
  consentSdk.privacyOptionsRequired = true;
  Object("Privacy")->AddComponent<OpenPolicy>()->Click();
  consentSdk.DismissPrivacyForm();
  EXPECT_TRUE(logLines().empty());
}

}  // namespace
