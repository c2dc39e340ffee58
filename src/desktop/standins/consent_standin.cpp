#include "desktop/standins/consent_standin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "engine/runtime.h"
#include "platform/engine/background_job.h"
#include "engine/trace.h"
#include "platform/engine.h"

namespace standins {

const char* ToString(ConsentStandin::Form form) {
  switch (form) {
    case ConsentStandin::Form::None: return "none";
    case ConsentStandin::Form::Consent: return "consent";
    case ConsentStandin::Form::PrivacyOptions: return "privacy-options";
  }
  return "none";
}

ConsentStandin::ConsentStandin(ConsentStandinSettings settings) : settings_(std::move(settings)) {}
ConsentStandin::~ConsentStandin() = default;

ConsentStore ConsentStandin::Store() const {
  return ConsentStore(engine::files::Combine(engine::files::PersistentDataPath(), settings_.storeFileName));
}

std::optional<ConsentAnswer> ConsentStandin::rememberedAnswer() const { return Store().Load(); }

std::optional<ConsentAnswer> ConsentStandin::KnownAnswer() const {
  return answerBeingWritten_ ? answerBeingWritten_ : rememberedAnswer();
}

void ConsentStandin::Later(consent::Completion completion, std::optional<consent::FormError> error,
                           double delaySeconds) {
  auto* runtime = engine::Runtime::Current();
  if (!runtime) throw std::logic_error("the stand-in consent SDK needs a running runtime");
  std::weak_ptr<int> alive = alive_;
  auto answer = [alive, completion = std::move(completion), error = std::move(error)] {
    if (alive.expired() || !completion) return;
    completion(error ? &*error : nullptr);
  };
  const auto delay = static_cast<std::int64_t>(std::llround(std::max(0.0, delaySeconds) * 1e6));
  if (delay == 0) {
    runtime->Post(std::move(answer));
  } else {
    runtime->PostAt(runtime->timeMicros() + delay, std::move(answer));
  }
}

void ConsentStandin::Update(const consent::RequestParameters& request, consent::Completion onUpdated) {
  engine::trace::Emit("consent update");
  geography_ = request.debugSettings.geography;
  if (!settings_.updateError.empty()) {
    Later(std::move(onUpdated), consent::FormError{kInternalError, settings_.updateError},
          settings_.updateDelaySeconds);
    return;
  }
  if (KnownAnswer()) {
    status_ = Status::Obtained;
  } else if (settings_.formRequired) {
    status_ = Status::Required;
    formWasRequired_ = true;
  } else {
    status_ = Status::NotRequired;
  }
  Later(std::move(onUpdated), std::nullopt, settings_.updateDelaySeconds);
}

void ConsentStandin::LoadAndShowConsentFormIfRequired(consent::Completion onDismissed) {
  engine::trace::Emit("consent form");
  if (status_ == Status::Unknown) {
    Later(std::move(onDismissed),
          consent::FormError{kNotUpdated, "Consent information has not been updated; request an update first"});
    return;
  }
  if (status_ != Status::Required) {
    Later(std::move(onDismissed), std::nullopt);
    return;
  }
  ShowForm(Form::Consent, std::move(onDismissed));
}

void ConsentStandin::ShowForm(Form form, consent::Completion onDismissed) {
  if (form_ != Form::None) {
    Later(std::move(onDismissed), consent::FormError{kFormAlreadyShown, "A consent form is already on screen"});
    return;
  }
  if (!settings_.formError.empty()) {
    Later(std::move(onDismissed), consent::FormError{kFormUnavailable, settings_.formError});
    return;
  }
  form_ = form;
  onDismissed_ = std::move(onDismissed);
  engine::detail::MarkScreenChanged();
}

bool ConsentStandin::Answer(ConsentAnswer answer) {
  if (form_ == Form::None) return false;
  form_ = Form::None;
  status_ = Status::Obtained;
  engine::detail::MarkScreenChanged();
  // Written and synced on the Writes lane, not in this frame; until then
  // the answer on its way there counts as the remembered one. If it cannot
  // be stored, it still counts for this run and is asked for again at the
  // next start, as the real SDK does when its storage fails.
  answerBeingWritten_ = answer;
  const std::uint64_t write = ++writesStarted_;
  engine::RunInBackground<void>(
      engine::JobLane::Writes, [store = Store(), answer](const engine::CancelToken&) { store.Save(answer); },
      [this, alive = std::weak_ptr<int>(alive_), write](engine::BackgroundJob<void>& job) {
        if (job.failed()) engine::log::Warning("Consent answer not remembered: " + job.error());
        if (alive.lock() && write == writesStarted_) answerBeingWritten_.reset();
      });
  Later(std::exchange(onDismissed_, nullptr), std::nullopt);
  return true;
}

bool ConsentStandin::CanRequestAds() {
  if (!settings_.adsAllowed) return false;
  if (status_ == Status::NotRequired || status_ == Status::Obtained) return true;
  // Before this run's update the stored state answers, as on a phone.
  return status_ == Status::Unknown && KnownAnswer().has_value();
}

bool ConsentStandin::PrivacyOptionsRequired() {
  return geography_ == consent::DebugGeography::EEA || formWasRequired_ || KnownAnswer().has_value();
}

void ConsentStandin::ShowPrivacyOptionsForm(consent::Completion onDismissed) {
  engine::trace::Emit("consent privacy-options");
  if (!PrivacyOptionsRequired()) {
    Later(std::move(onDismissed),
          consent::FormError{kPrivacyOptionsNotRequired, "Privacy options are not required for this user"});
    return;
  }
  ShowForm(Form::PrivacyOptions, std::move(onDismissed));
}

}  // namespace standins
