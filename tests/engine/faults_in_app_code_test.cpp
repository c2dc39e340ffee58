// Whatever app code throws, wherever the runtime calls it, is written to the
// log at error level and goes no further: the frame ends, the next frames
// run, and everything else in the world goes on. Values that are not
// std::exceptions (a thrown int) included.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/ui.h"
#include "support/runtime_fixture.h"

namespace {

class Hooks : public engine::Component, public engine::DragHandler {
 public:
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onDrag;
  int updates = 0;

  void Start() override {
    if (onStart) onStart();
  }
  void Update() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
  void OnBeginDrag(const engine::PointerEventData&) override {
    if (onDrag) onDrag();
  }
  void OnDrag(const engine::PointerEventData&) override {}
};

// What app code throws: a standard exception, or anything else.
using Thrower = std::function<void()>;
void ThrowStandard() { throw std::runtime_error("boom"); }
void ThrowInt() { throw 42; }

class FaultsInAppCode : public EngineFixture {
 protected:
  // A world of its own for each case: the host whose code throws, and a
  // bystander that must go on running whatever the host does.
  void FreshWorld() {
    Restart();
    hooks = Object("Host")->AddComponent<Hooks>();
    bystander = Object("Bystander")->AddComponent<Hooks>();
  }

  // The runtime is still usable: frames run, the bystander updates, and a
  // new wait resumes when it should.
  void ExpectUsable() {
    const int updatesBefore = bystander->updates;
    bool resumed = false;
    bystander->StartCoroutine([](bool& flag) -> engine::Routine {
      co_await engine::WaitSeconds{0.02f};
      flag = true;
    }(resumed));
    EXPECT_NO_THROW(frames(3));
    EXPECT_EQ(bystander->updates, updatesBefore + 3);
    EXPECT_TRUE(resumed);
  }

  bool Logged(const std::string& line) const {
    for (const std::string& each : logLines())
      if (each == line) return true;
    return false;
  }

  Hooks* hooks = nullptr;
  Hooks* bystander = nullptr;
};

TEST_F(FaultsInAppCode, EveryEntryLogsWhatItCatchesAndTheRuntimeGoesOn) {
  struct Entry {
    const char* name;
    // Arms the host with the thrower and has the runtime call it.
    std::function<void(const Thrower&)> run;
    // The log line, up to the exception's text.
    const char* logPrefix;
  };
  const std::vector<Entry> entries = {
      {"Start", [&](const Thrower& thrower) {
         hooks->onStart = thrower;
         frames(1);
       }, "error Exception in Start on Host: "},
      {"Update", [&](const Thrower& thrower) {
         hooks->onUpdate = thrower;
         frames(2);
       }, "error Exception in Update on Host: "},
      {"step function", [&](const Thrower& thrower) {
         hooks->StartCoroutine([](Thrower fail) -> engine::Routine {
           co_await engine::WaitSeconds{0.01f};
           fail();
         }(thrower));
         frames(3);
       }, "error Exception in a step function on Host: "},
      {"wait condition", [&](const Thrower& thrower) {
         hooks->StartCoroutine([](const Thrower* fail) -> engine::Routine {
           co_await engine::WaitUntil{[fail] {
             (*fail)();
             return true;
           }};
         }(&thrower));
         frames(3);
       }, "error Exception in a wait condition on Host: "},
      {"posted work", [&](const Thrower& thrower) {
         runtime().Post(thrower);
         frames(1);
       }, "error Exception in deferred work: "},
      {"button binding", [&](const Thrower& thrower) {
         auto* button = hooks->gameObject()->AddComponent<engine::Button>();
         bool laterBindingRan = false;
         button->AddBinding({"Hooks.Fail()", thrower});
         button->AddBinding({"Hooks.After()", [&laterBindingRan] { laterBindingRan = true; }});
         EXPECT_NO_THROW(button->Click());
         EXPECT_TRUE(laterBindingRan) << "the binding after the one that threw";
       }, "error Exception in Button binding Hooks.Fail() on Host: "},
      {"drag handler", [&](const Thrower& thrower) {
         hooks->onDrag = thrower;
         frames(1);
         EXPECT_NO_THROW(runtime().BeginDrag(hooks->gameObject(), {}));
       }, "error Exception in a drag handler on Host: "},
  };
  struct Kind {
    const char* name;
    Thrower thrower;
    const char* text;
  };
  const std::vector<Kind> kinds = {{"a std::exception", ThrowStandard, "boom"},
                                   {"an int", ThrowInt, "unknown exception"}};
  for (const Entry& entry : entries) {
    for (const Kind& kind : kinds) {
      SCOPED_TRACE(std::string(entry.name) + ", throwing " + kind.name);
      FreshWorld();
      entry.run(kind.thrower);
      EXPECT_TRUE(Logged(std::string(entry.logPrefix) + kind.text)) << ::testing::PrintToString(logLines());
      hooks->onStart = hooks->onUpdate = hooks->onDrag = nullptr;
      ExpectUsable();
    }
  }
}

// Should anything still escape a frame (here a log sink that throws while
// the runtime reports a fault), the frame ends all the same: the next one
// runs instead of failing with "a frame is already running".
TEST_F(FaultsInAppCode, AFrameThatThrowsStillEnds) {
  FreshWorld();
  bool armed = true;
  auto sink = engine::trace::Subscribe([&armed](const std::string& line) {
    if (armed && line.rfind("log error", 0) == 0) {
      armed = false;
      throw 7;
    }
  });
  runtime().Post(ThrowInt);
  EXPECT_ANY_THROW(frames(1));
  ExpectUsable();
}

}  // namespace
