#include "rating/Rat.h"

namespace {
constexpr float kDelaySeconds = 0.5f;
}

void Rat::Start() { StartCoroutine(showAfterDelay()); }

engine::Routine Rat::showAfterDelay() {
  co_await engine::WaitSeconds{kDelaySeconds};
  startRate();
}

void Rat::startRate() {
  if (rat) rat->gameObject()->SetActive(true);
}

void Rat::Describe(engine::TypeBuilder<Rat>& type) {
  type.ref("rat", &Rat::rat, "Image").op("startRate", &Rat::startRate);
}
