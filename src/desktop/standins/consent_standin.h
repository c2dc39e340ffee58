// The desktop stand-in for the consent SDK. The update and the form's
// completion arrive on the main thread on a later frame. When a form is
// required and no answer is remembered, the form shows over the app until
// the user answers; the answer is remembered in the persistent data folder
// (written off the main thread), so the next start needs no form. Ads may
// be requested once consent is obtained (accepted or rejected: rejected
// means non-personalised ads) or not required, unless the settings forbid
// ads. The privacy-options form
// is offered when the request asked for the EEA debug geography or a form
// was required; showing it asks again and updates the remembered answer.
//
// The stand-in treats this device as one of the request's test devices, so
// the debug geography always applies. Every call from the app is a trace
// line. The window draws the form from formShown() and calls Answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "desktop/standins/consent_settings.h"
#include "desktop/standins/consent_store.h"
#include "platform/consent_sdk.h"

namespace standins {

class ConsentStandin : public consent::ConsentSdk {
 public:
  enum class Form { None, Consent, PrivacyOptions };

  explicit ConsentStandin(ConsentStandinSettings settings = {});
  ~ConsentStandin() override;
  ConsentStandin(const ConsentStandin&) = delete;
  ConsentStandin& operator=(const ConsentStandin&) = delete;

  ConsentStandinSettings& settings() { return settings_; }

  // Which form is on screen.
  Form form() const { return form_; }
  bool formShown() const { return form_ != Form::None; }
  // The user's answer on the form that is shown; false when none is.
  bool Answer(ConsentAnswer answer);
  // The answer remembered in the data folder, if any.
  std::optional<ConsentAnswer> rememberedAnswer() const;

  void Update(const consent::RequestParameters& request, consent::Completion onUpdated) override;
  void LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) override;
  bool CanRequestAds() override;
  bool PrivacyOptionsRequired() override;
  void ShowPrivacyOptionsForm(consent::Completion onDismissed) override;

  // Error codes of the stand-in's errors.
  static constexpr int kInternalError = 1;
  static constexpr int kNotUpdated = 2;
  static constexpr int kFormUnavailable = 3;
  static constexpr int kFormAlreadyShown = consent::kFormAlreadyShown;
  static constexpr int kPrivacyOptionsNotRequired = 5;

 private:
  enum class Status { Unknown, Required, NotRequired, Obtained };

  ConsentStore Store() const;
  // The answer being written, else the remembered one.
  std::optional<ConsentAnswer> KnownAnswer() const;
  // Runs the completion on the main thread on the next frame, unless the
  // stand-in is gone by then.
  void Later(consent::Completion completion, std::optional<consent::FormError> error, double delaySeconds = 0);
  void ShowForm(Form form, consent::Completion onDismissed);

  ConsentStandinSettings settings_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Status status_ = Status::Unknown;
  bool formWasRequired_ = false;
  consent::DebugGeography geography_ = consent::DebugGeography::Disabled;
  Form form_ = Form::None;
  std::optional<ConsentAnswer> answerBeingWritten_;
  std::uint64_t writesStarted_ = 0;
  consent::Completion onDismissed_;
};

const char* ToString(ConsentStandin::Form form);

}  // namespace standins
