// Small component types for the runner's tests: every kind of field (value,
// class-wide, object and component references, a list), operations with
// each kind of argument, a step function that logs later, a drag handler,
// and types placed more than once for the live-component rule.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"

namespace probe {

class Probe : public engine::Component {
 public:
  engine::Text* Label = nullptr;
  engine::GameObject* Target = nullptr;
  engine::GameObject* Unset = nullptr;
  std::vector<engine::GameObject*> Items;
  int count = 0;
  float ratio = 0;
  std::string title;
  bool flag = false;
  engine::Color tint;
  static int total;

  void Count();
  void Show(engine::GameObject* panel);
  void Go(int scene);
  void Flip(bool on);
  void Throw();
  // Logs "Later done" two seconds after it is called.
  void Later();
  // Logs the device language and the platform.
  void Report();
  // Writes that many bytes to probe.txt in the data folder; logs the error.
  void Write(int bytes);
  // Logs the data folder's path.
  void Where();
  void Quit();

  void Update() override;
  void OnApplicationPause(bool paused) override;

  static void Describe(engine::TypeBuilder<Probe>& type);

 private:
  engine::Routine LaterRun();
};

class Dragger : public engine::Component, public engine::DragHandler {
 public:
  int begins = 0;
  int drags = 0;
  float x = 0;
  float y = 0;
  void OnBeginDrag(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;
  static void Describe(engine::TypeBuilder<Dragger>& type);
};

// Placed on two objects, one of them inactive: the active one is live.
class Pair : public engine::Component {
 public:
  engine::GameObject* Self = nullptr;
  static void Describe(engine::TypeBuilder<Pair>& type);
};

// Placed on two active objects: never one live component.
class Twice : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Twice>& type) { (void)type; }
};

// Registered, never placed.
class Nowhere : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Nowhere>& type) { (void)type; }
};

// Adds the types to the process's registry (once).
void Register();

}  // namespace probe
