#include "export/ToastQueue.h"

#include <algorithm>
#include <string>
#include <utility>

#include "ads/AdController.h"

namespace {
// Frame times are whole milliseconds; a difference below half a
// millisecond is rounding, not a wait.
constexpr double kRounding = 0.0005;
}  // namespace

void ToastQueue::Add(engine::Text* element, const content::LocalizedText& text, double notBefore, double seconds,
                     bool urgent) {
  if (!element) return;
  Message message{engine::Handle<engine::Text>(element), &text, notBefore, seconds, urgent, added_++};
  if (urgent && shown_ && !shown_->urgent && !Covered()) {
    // The message on screen makes way and is shown again whole after it.
    Message displaced = *std::exchange(shown_, std::nullopt);
    HideShown(displaced);
    PutBack(std::move(displaced));
  }
  waiting_.push_back(std::move(message));
  Pump();
}

bool ToastQueue::Covered() const { return _adController && _adController->fullScreenAdShown(); }

void ToastQueue::Update() { Pump(); }

void ToastQueue::OnDisable() {
  // The queue's messages belong to this screen; none outlives it.
  if (shown_) HideShown(*shown_);
  shown_.reset();
  waiting_.clear();
}

void ToastQueue::Pump() {
  const double now = engine::Time();
  if (shown_ && Covered()) {
    Message covered = *std::exchange(shown_, std::nullopt);
    HideShown(covered);
    PutBack(std::move(covered));
  }
  if (shown_ && now + kRounding >= shownUntil_) {
    HideShown(*shown_);
    shown_.reset();
  }
  if (shown_ || Covered()) return;
  // The next one due: an urgent one first, then by its moment, then by
  // its turn.
  auto before = [](const Message& a, const Message& b) {
    if (a.urgent != b.urgent) return a.urgent;
    if (a.notBefore != b.notBefore) return a.notBefore < b.notBefore;
    return a.order < b.order;
  };
  auto next = waiting_.end();
  for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
    if (it->notBefore > now + kRounding) continue;
    if (next == waiting_.end() || before(*it, *next)) next = it;
  }
  if (next == waiting_.end()) return;
  Message message = std::move(*next);
  waiting_.erase(next);
  Show(std::move(message));
}

void ToastQueue::Show(Message message) {
  engine::Text* element = message.element.get();
  if (!element) return;
  // The text is chosen when it is shown, in the language of that moment.
  element->SetText(std::string(content::Choose(*message.text)));
  element->gameObject()->SetActive(true);
  shownUntil_ = engine::Time() + message.seconds;
  shown_ = std::move(message);
}

void ToastQueue::HideShown(const Message& message) {
  if (engine::Text* element = message.element.get()) element->gameObject()->SetActive(false);
}

void ToastQueue::PutBack(Message message) {
  // Due at once, and first among those of its moment.
  message.notBefore = std::min(message.notBefore, engine::Time());
  message.order = 0;
  waiting_.push_back(std::move(message));
}

void ToastQueue::Describe(engine::TypeBuilder<ToastQueue>& type) {
  type.ref("_ISController", &ToastQueue::_adController, "ISController");
}
