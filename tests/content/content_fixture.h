// A small world for the content screens: the runtime on the virtual clock
// with the app's types, class-wide state reset as at the start of a
// process, and helpers that build screen objects with UI elements and a
// probe that records, in order, which of them were shown and hidden.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/AddonInstallScreen.h"
#include "content/CombatBehaviorPackInstallScreen.h"
#include "content/CombatResourcePackInstallScreen.h"
#include "content/PlainInstallScreen.h"
#include "content/SelectMod.h"
#include "support/runtime_fixture.h"

namespace content_test {

// Writes "show NAME" and "hide NAME" into a shared journal when its object
// is activated or deactivated after the probe was attached.
class VisibilityProbe : public engine::Component {
 public:
  explicit VisibilityProbe(std::shared_ptr<std::vector<std::string>> journal) : journal_(std::move(journal)) {}
  void OnEnable() override {
    if (attached_) journal_->push_back("show " + gameObject()->name());
    attached_ = true;
  }
  void OnDisable() override { journal_->push_back("hide " + gameObject()->name()); }

 private:
  // Shared, since the world and its probes may outlive the test's members.
  std::shared_ptr<std::vector<std::string>> journal_;
  bool attached_ = false;
};

class ContentTest : public RuntimeFixture {
 protected:
  ContentTest() { runtime().SetLanguage("en"); }

  // An active object with an element of type T, watched by the journal.
  template <class T>
  T* Watched(const std::string& name, engine::GameObject* parent = nullptr) {
    auto* object = Object(name, parent);
    auto* element = object->AddComponent<T>();
    object->AddComponent(std::make_unique<VisibilityProbe>(journalLines));
    return element;
  }

  // An inactive object carrying a new component of type T; the test sets
  // its fields and then shows it with Show().
  template <class T>
  T* Hidden(const std::string& name) {
    auto* object = Object(name);
    object->SetActive(false);
    return object->AddComponent<T>();
  }
  static void Show(engine::Component* component) { component->gameObject()->SetActive(true); }
  static void Hide(engine::Component* component) { component->gameObject()->SetActive(false); }
  static bool Shown(const engine::Component* component) { return component->gameObject()->activeSelf(); }

  std::shared_ptr<std::vector<std::string>> journalLines = std::make_shared<std::vector<std::string>>();
  std::vector<std::string>& journal = *journalLines;
};

}  // namespace content_test
