// The toast line: short messages shown to the user one at a time over the
// screen. Messages queue: each is shown for its whole time, no sooner than
// its earliest moment, in the order of those moments, so that none cuts
// another short. A message that answers the user at once (a notice) goes
// before the one on screen, which is shown again whole after it. While a
// full-screen ad covers the screen nothing is shown, and a message the ad
// came over is shown again whole once the ad has gone.
//
// The main controller and the skin exporter both speak through it; each
// message names the text element it is written to.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/language.h"
#include "platform/engine.h"

class AdController;

class ToastQueue : public engine::Component {
 public:
  // Whose full-screen ads hold the queue; without it nothing holds it.
  AdController* _adController = nullptr;

  // Queues `text` (chosen in the device language when it is shown) for
  // `element`, shown for `seconds` from `notBefore` (engine time) at the
  // earliest. An urgent message goes before the one on screen.
  void Add(engine::Text* element, const content::LocalizedText& text, double notBefore, double seconds,
           bool urgent = false);

  void Update() override;
  void OnDisable() override;

  static void Describe(engine::TypeBuilder<ToastQueue>& type);

 private:
  struct Message {
    engine::Handle<engine::Text> element;
    const content::LocalizedText* text = nullptr;
    double notBefore = 0;
    double seconds = 0;
    bool urgent = false;
    std::uint64_t order = 0;
  };

  bool Covered() const;
  // Shows what is due when nothing is on screen; hides what has had its time.
  void Pump();
  void Show(Message message);
  static void HideShown(const Message& message);
  // Puts the message on screen back at the head of its moment's queue.
  void PutBack(Message message);

  std::vector<Message> waiting_;
  std::optional<Message> shown_;
  double shownUntil_ = 0;
  std::uint64_t added_ = 0;
};
