// Step functions on the virtual clock: when they resume, and how they end.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/runtime_fixture.h"

namespace {

class Host : public engine::Component {};

class RoutineTest : public EngineFixture {
 protected:
  RoutineTest() {
    object = Object("Host");
    host = object->AddComponent<Host>();
    frames(1);  // frame 1 at time 0
  }
  engine::GameObject* object;
  Host* host;
  std::vector<std::string> steps;
};

engine::Routine Waits(std::vector<std::string>& steps, float seconds) {
  steps.push_back("begin " + std::to_string(engine::detail::FrameIndex()));
  co_await engine::WaitSeconds{seconds};
  steps.push_back("after " + std::to_string(engine::detail::FrameIndex()));
}

TEST_F(RoutineTest, WaitSecondsResumesOnTheFirstFrameAtOrPastItsTime) {
  struct Case {
    float seconds;
    int framesLater;
  };
  // 10 ms frames: a wait of n*10 ms resumes exactly n frames later; a wait
  // of zero or of less than a frame resumes on the next frame.
  const std::vector<Case> cases = {{0.05f, 5}, {0.5f, 50}, {1.0f, 100}, {0.0f, 1}, {0.004f, 1}, {0.015f, 2}, {15.0f, 1500}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    steps.clear();
    const auto start = runtime().frameIndex();
    host->StartCoroutine(Waits(steps, c.seconds));
    ASSERT_EQ(steps, std::vector<std::string>{"begin " + std::to_string(start)});
    frames(c.framesLater - 1);
    EXPECT_EQ(steps.size(), 1u);
    frames(1);
    EXPECT_EQ(steps.back(), "after " + std::to_string(start + c.framesLater));
  }
}

TEST_F(RoutineTest, WaitUntilIsTestedFromTheNextFrameAfterTheUpdates) {
  bool flag = true;  // already true: still waits for the next frame
  int tests = 0;
  auto routine = [&]() -> engine::Routine {
    co_await engine::WaitUntil{[&] {
      ++tests;
      return flag;
    }};
    steps.push_back("done " + std::to_string(engine::detail::FrameIndex()));
  };
  const auto start = runtime().frameIndex();
  host->StartCoroutine(routine());
  EXPECT_EQ(tests, 0);
  frames(1);
  EXPECT_EQ(tests, 1);
  EXPECT_EQ(steps, std::vector<std::string>{"done " + std::to_string(start + 1)});

  flag = false;
  tests = 0;
  steps.clear();
  host->StartCoroutine(routine());
  frames(3);
  EXPECT_EQ(tests, 3);  // once a frame
  flag = true;
  frames(1);
  EXPECT_EQ(steps.size(), 1u);
}

TEST_F(RoutineTest, AWaitBegunDuringAnUpdateResumesOnTheNextFrame) {
  struct Starter : engine::Component {
    std::vector<std::string>* out;
    bool started = false;
    engine::Routine Wait(bool byCondition) {
      const auto begun = engine::detail::FrameIndex();
      if (byCondition) co_await engine::WaitUntil{[] { return true; }};
      else co_await engine::WaitSeconds{0.01f};
      out->push_back(std::to_string(engine::detail::FrameIndex() - begun));
    }
    void Update() override {
      if (started) return;
      started = true;
      StartCoroutine(Wait(true));
      StartCoroutine(Wait(false));
    }
  };
  Object("Starter")->AddComponent<Starter>()->out = &steps;
  frames(1);  // both waits begin in Update, before this frame's routine phase
  EXPECT_TRUE(steps.empty());
  frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"1", "1"}));
}

TEST_F(RoutineTest, RunsResumeInStartOrderAfterTheUpdates) {
  struct Recorder : engine::Component {
    std::vector<std::string>* out;
    void Update() override { out->push_back("update"); }
  };
  auto* recorder = object->AddComponent<Recorder>();
  recorder->out = &steps;
  auto named = [&](std::string name) -> engine::Routine {
    co_await engine::WaitSeconds{0.01f};
    steps.push_back(name);
  };
  host->StartCoroutine(named("first"));
  host->StartCoroutine(named("second"));
  frames(1);  // the recorder starts this frame
  EXPECT_EQ(steps, (std::vector<std::string>{"update", "first", "second"}));
}

TEST_F(RoutineTest, DeactivationEndsTheRunsOfTheSubtree) {
  auto* child = Object("Child", object);
  auto* childHost = child->AddComponent<Host>();
  int destroyed = 0;
  struct Guard {
    int* count;
    ~Guard() { ++*count; }
  };
  auto routine = [&](std::string name) -> engine::Routine {
    Guard guard{&destroyed};
    while (true) {
      co_await engine::WaitSeconds{0.01f};
      steps.push_back(name);
    }
  };
  host->StartCoroutine(routine("parent"));
  childHost->StartCoroutine(routine("child"));
  frames(1);
  EXPECT_EQ(steps.size(), 2u);
  object->SetActive(false);
  EXPECT_EQ(destroyed, 2);  // frames destroyed at once, locals released
  object->SetActive(true);
  frames(3);
  EXPECT_EQ(steps.size(), 2u);  // reactivation does not bring them back
}

// A wait condition may own what it captures: here a Handle to an object
// the run does not own and a share of a counter. However the run ends while
// it waits there, every copy of the captures is released exactly once (a
// second release would show in the share count, and ASan reports it).
TEST_F(RoutineTest, AConditionReleasesWhatItOwnsOnceHoweverTheRunEnds) {
#ifndef ADDONS_COAWAIT_TEMPORARIES_SOUND
  GTEST_SKIP() << "this compiler destroys co_await temporaries twice; conditions capture only plain values here";
#else
  struct Case {
    const char* name;
    void (*end)(engine::GameObject* host, engine::GameObject* watched);
    bool finished;  // the run got past its wait
  };
  const Case cases[] = {
      {"deactivated", [](engine::GameObject* h, engine::GameObject*) { h->SetActive(false); }, false},
      {"stopped", [](engine::GameObject* h, engine::GameObject*) { h->GetComponent<Host>()->StopAllCoroutines(); },
       false},
      {"destroyed", [](engine::GameObject* h, engine::GameObject*) { engine::Destroy(h); }, false},
      {"condition met", [](engine::GameObject*, engine::GameObject* w) { engine::Destroy(w); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* runner = Object(std::string("Runner ") + c.name);
    auto* watched = Object(std::string("Watched ") + c.name);
    auto tests = std::make_shared<int>(0);
    bool finished = false;
    auto routine = [](engine::Handle<Host> target, std::shared_ptr<int> counter, bool* done) -> engine::Routine {
      co_await engine::WaitUntil{[target, counter] {
        ++*counter;
        return !target;
      }};
      *done = true;
    };
    runner->AddComponent<Host>()->StartCoroutine(
        routine(engine::Handle<Host>(watched->AddComponent<Host>()), tests, &finished));
    frames(2);
    ASSERT_GT(*tests, 0) << "the run waits on its condition";
    c.end(runner, watched);
    frames(2);
    EXPECT_EQ(finished, c.finished);
    EXPECT_EQ(tests.use_count(), 1) << "every copy of the capture is gone, each once";
  }
#endif
}

TEST_F(RoutineTest, ARunThatDeactivatesItsOwnObjectFinishesItsStepSafely) {
  auto routine = [&]() -> engine::Routine {
    co_await engine::WaitSeconds{0.01f};
    object->SetActive(false);
    steps.push_back("after SetActive");  // the step goes on to its next wait
    co_await engine::WaitSeconds{0.01f};
    steps.push_back("never");
  };
  host->StartCoroutine(routine());
  frames(3);
  EXPECT_EQ(steps, std::vector<std::string>{"after SetActive"});
}

TEST_F(RoutineTest, ARunMayStartAndStopRunsWhileItSteps) {
  auto inner = [&]() -> engine::Routine {
    steps.push_back("inner start");
    co_await engine::WaitSeconds{0.01f};
    steps.push_back("inner resumed");
  };
  auto outer = [&]() -> engine::Routine {
    co_await engine::WaitSeconds{0.01f};
    host->StartCoroutine(inner());
    host->StopAllCoroutines();  // stops itself and the new run
    steps.push_back("outer goes on");
    co_await engine::WaitSeconds{0.01f};
    steps.push_back("never");
  };
  host->StartCoroutine(outer());
  frames(4);
  EXPECT_EQ(steps, (std::vector<std::string>{"inner start", "outer goes on"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRunAndIsLoggedAtErrorLevel) {
  auto failing = [&]() -> engine::Routine {
    co_await engine::WaitSeconds{0.01f};
    throw std::runtime_error("disk on fire");
  };
  auto steady = [&]() -> engine::Routine {
    for (int i = 0; i < 3; ++i) {
      co_await engine::WaitSeconds{0.01f};
      steps.push_back("tick");
    }
  };
  host->StartCoroutine(failing());
  host->StartCoroutine(steady());
  frames(3);
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_TRUE(HasTrace("log error Exception in a step function on Host: disk on fire"));
}

TEST_F(RoutineTest, DestroyEndsRunsAtTheEndOfTheFrame) {
  int destroyed = 0;
  struct Guard {
    int* count;
    ~Guard() { ++*count; }
  };
  auto routine = [&]() -> engine::Routine {
    Guard guard{&destroyed};
    while (true) {
      co_await engine::WaitSeconds{0.01f};
      steps.push_back("tick");
    }
  };
  host->StartCoroutine(routine());
  engine::Destroy(object);
  EXPECT_EQ(destroyed, 0);
  frames(1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_TRUE(steps.empty());
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  object->SetActive(false);
  bool ran = false;
  auto routine = [&]() -> engine::Routine {
    ran = true;
    co_return;
  };
  host->StartCoroutine(routine());
  EXPECT_FALSE(ran);
  EXPECT_FALSE(logLines().empty());
  EXPECT_EQ(logLines().back().rfind("error ", 0), 0u);
}

TEST_F(RoutineTest, PostedWorkRunsAtTheStartOfItsFrame) {
  runtime().Post([&] { steps.push_back("post " + std::to_string(runtime().frameIndex())); });
  runtime().PostAt(runtime().timeMicros() + 30'000, [&] { steps.push_back("at " + std::to_string(runtime().timeMicros())); });
  const auto start = runtime().frameIndex();
  frames(4);
  EXPECT_EQ(steps, (std::vector<std::string>{"post " + std::to_string(start + 1), "at 30000"}));
}

TEST_F(RoutineTest, KeyDownHoldsForOneFrame) {
  struct KeyWatcher : engine::Component {
    std::vector<bool> seen;
    void Update() override { seen.push_back(engine::input::GetKeyDown(engine::input::Key::Escape)); }
  };
  auto* watcher = object->AddComponent<KeyWatcher>();
  frames(1);
  runtime().PressKey(engine::input::Key::Escape);
  frames(2);
  EXPECT_EQ(watcher->seen, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(engine::input::GetKeyDown(engine::input::Key::Escape));
}

TEST_F(RoutineTest, AdvanceRunsTenMillisecondFrames) {
  const auto frameBefore = runtime().frameIndex();
  runtime().Advance(1.0);
  EXPECT_EQ(runtime().frameIndex() - frameBefore, 100u);
  EXPECT_EQ(runtime().timeMicros(), 1'000'000);
  EXPECT_DOUBLE_EQ(engine::Time(), 1.0);
}

}  // namespace
