#include "rating/RatePopupOpener.h"

namespace {
constexpr float kDelaySeconds = 0.5f;
}

void RatePopupOpener::Start() { StartCoroutine(showAfterDelay()); }

void RatePopupOpener::Update() {
  if (rat && rat->gameObject()->activeSelf()) seen_ = true;
}

engine::Routine RatePopupOpener::showAfterDelay() {
  co_await engine::WaitSeconds{kDelaySeconds};
  if (!seen_) startRate();
}

void RatePopupOpener::startRate() {
  if (rat) rat->gameObject()->SetActive(true);
}

void RatePopupOpener::Describe(engine::TypeBuilder<RatePopupOpener>& type) {
  type.ref("rat", &RatePopupOpener::rat, "Image").op("startRate", &RatePopupOpener::startRate);
}
