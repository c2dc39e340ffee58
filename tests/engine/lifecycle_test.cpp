// The order of the lifecycle callbacks: every callback of the components
// under test is written to one journal, and each case compares the journal
// with the order the engine promises.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/runtime_fixture.h"

namespace {

// Static, so that the callbacks of the fixture's own teardown have a place.
std::vector<std::string> journal;

class Probe : public engine::Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); if (onAwake) onAwake(); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); if (onStart) onStart(); }
  void Update() override { Note("Update"); if (onUpdate) onUpdate(); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }

  std::function<void()> onAwake, onStart, onUpdate;

 private:
  void Note(const char* what) { journal.push_back(tag_ + "." + what); }
  std::string tag_;
};

class LifecycleTest : public EngineFixture {
 protected:
  LifecycleTest() { journal.clear(); }

  // A detached tree: root A (probe a) with children B (b) and C (c, inactive
  // when `cInactive`), and D under B (d).
  std::unique_ptr<engine::GameObject> Tree(bool cInactive) {
    auto a = std::make_unique<engine::GameObject>("A");
    a->AddComponent(std::make_unique<Probe>("a"));
    auto* b = a->AddChild(std::make_unique<engine::GameObject>("B"));
    b->AddComponent(std::make_unique<Probe>("b1"));
    b->AddComponent(std::make_unique<Probe>("b2"));
    auto* c = a->AddChild(std::make_unique<engine::GameObject>("C"));
    c->AddComponent(std::make_unique<Probe>("c"));
    if (cInactive) c->SetActive(false);
    auto* d = b->AddChild(std::make_unique<engine::GameObject>("D"));
    d->AddComponent(std::make_unique<Probe>("d"));
    return a;
  }

  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Lines = std::vector<std::string>;

TEST_F(LifecycleTest, SceneOrderAwakeEnableThenStartThenUpdate) {
  runtime().AddRoot(Tree(false));
  EXPECT_EQ(Take(), (Lines{"a.Awake", "a.OnEnable", "b1.Awake", "b1.OnEnable", "b2.Awake", "b2.OnEnable", "d.Awake",
                           "d.OnEnable", "c.Awake", "c.OnEnable"}));
  frames(1);
  EXPECT_EQ(Take(), (Lines{"a.Start", "b1.Start", "b2.Start", "d.Start", "c.Start", "a.Update", "b1.Update",
                           "b2.Update", "d.Update", "c.Update"}));
  frames(1);
  EXPECT_EQ(Take(), (Lines{"a.Update", "b1.Update", "b2.Update", "d.Update", "c.Update"}));
}

TEST_F(LifecycleTest, TransitionsOfActivation) {
  struct Case {
    const char* name;
    std::function<void(engine::Runtime&)> act;
    Lines expected;
  };
  auto find = [](engine::Runtime& r, const char* path) { return r.FindByPath(path); };
  const std::vector<Case> cases = {
      {"an inactive object wakes on its first activation",
       [&](engine::Runtime& r) { find(r, "A/C")->SetActive(true); }, {"c.Awake", "c.OnEnable"}},
      {"deactivating a parent disables the subtree, parents first",
       [&](engine::Runtime& r) { find(r, "A/B")->SetActive(false); }, {"b1.OnDisable", "b2.OnDisable", "d.OnDisable"}},
      {"reactivating enables again without a second Awake",
       [&](engine::Runtime& r) {
         find(r, "A/B")->SetActive(false);
         find(r, "A/B")->SetActive(true);
       },
       {"b1.OnDisable", "b2.OnDisable", "d.OnDisable", "b1.OnEnable", "b2.OnEnable", "d.OnEnable"}},
      {"activating a child under an inactive parent calls nothing",
       [&](engine::Runtime& r) {
         find(r, "A/C")->SetActive(false);
         find(r, "A")->SetActive(false);
         find(r, "A/C")->SetActive(true);
       },
       {"a.OnDisable", "b1.OnDisable", "b2.OnDisable", "d.OnDisable"}},
      {"setting the same flag again calls nothing",
       [&](engine::Runtime& r) { find(r, "A/B")->SetActive(true); }, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    runtime().AddRoot(Tree(true));
    frames(1);
    Take();
    c.act(runtime());
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(LifecycleTest, StartComesOnTheFirstActiveFrameBeforeTheFirstUpdate) {
  runtime().AddRoot(Tree(true));
  frames(2);
  Take();
  runtime().FindByPath("A/C")->SetActive(true);
  EXPECT_EQ(Take(), (Lines{"c.Awake", "c.OnEnable"}));
  frames(1);
  EXPECT_EQ(Take(), (Lines{"c.Start", "a.Update", "b1.Update", "b2.Update", "d.Update", "c.Update"}));
}

TEST_F(LifecycleTest, AnObjectDisabledBeforeItsFirstFrameNeverStarts) {
  runtime().AddRoot(Tree(false));
  runtime().FindByPath("A/C")->SetActive(false);
  Take();
  frames(1);
  for (auto& line : Take()) EXPECT_NE(line.rfind("c.", 0), 0u) << line;
}

TEST_F(LifecycleTest, ComponentEnabledByAnotherStartStartsInTheSameFrame) {
  auto* a = Object("A");
  auto* probe = static_cast<Probe*>(a->AddComponent(std::make_unique<Probe>("a")));
  auto* c = Object("C");
  c->SetActive(false);
  c->AddComponent(std::make_unique<Probe>("c"));
  probe->onStart = [c] { c->SetActive(true); };
  Take();
  frames(1);
  EXPECT_EQ(Take(), (Lines{"a.Start", "c.Awake", "c.OnEnable", "c.Start", "a.Update", "c.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  auto* a = Object("A");
  auto* probe = static_cast<Probe*>(a->AddComponent(std::make_unique<Probe>("a")));
  frames(1);
  probe->onUpdate = [a, probe] {
    a->AddComponent(std::make_unique<Probe>("late"));
    probe->onUpdate = nullptr;
  };
  Take();
  frames(1);
  EXPECT_EQ(Take(), (Lines{"a.Update", "late.Awake", "late.OnEnable"}));
  frames(1);
  EXPECT_EQ(Take(), (Lines{"late.Start", "a.Update", "late.Update"}));
}

// The lists of components to start and to update are kept between frames;
// these changes in the middle of a phase must reach them.
TEST_F(LifecycleTest, ChangesDuringAPhaseReachTheKeptLists) {
  struct Case {
    const char* name;
    std::function<void(engine::GameObject* a, Probe* first, engine::GameObject* c)> arrange;
    Lines expected;  // the frame after the arrangement
  };
  const std::vector<Case> cases = {
      {"switched back on during an Update, a started one is updated in that frame",
       [](engine::GameObject*, Probe* first, engine::GameObject* c) {
         c->SetActive(false);
         first->onUpdate = [first, c] {
           c->SetActive(true);
           first->onUpdate = nullptr;
         };
       },
       {"a.Update", "c.OnEnable", "c.Update"}},
      {"switched off during an Update, a later one is not updated",
       [](engine::GameObject*, Probe* first, engine::GameObject* c) {
         first->onUpdate = [first, c] {
           c->SetActive(false);
           first->onUpdate = nullptr;
         };
       },
       {"a.Update", "c.OnDisable"}},
      {"a child added during an Update starts on the next frame",
       [](engine::GameObject* a, Probe* first, engine::GameObject*) {
         first->onUpdate = [a, first] {
           a->AddChild(std::make_unique<engine::GameObject>("N"))->AddComponent(std::make_unique<Probe>("n"));
           first->onUpdate = nullptr;
         };
       },
       {"a.Update", "n.Awake", "n.OnEnable", "c.Update"}},
      {"destroyed during an Update, a later one gets no more Update",
       [](engine::GameObject*, Probe* first, engine::GameObject* c) {
         first->onUpdate = [first, c] {
           engine::Destroy(c);
           first->onUpdate = nullptr;
         };
       },
       {"a.Update", "c.OnDisable", "c.OnDestroy"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    auto* a = Object("A");
    auto* first = static_cast<Probe*>(a->AddComponent(std::make_unique<Probe>("a")));
    auto* later = Object("C");
    later->AddComponent(std::make_unique<Probe>("c"));
    frames(2);
    c.arrange(a, first, later);
    Take();
    frames(1);
    EXPECT_EQ(Take(), c.expected);
  }
}

TEST_F(LifecycleTest, AComponentAddedToAWaitingObjectStartsWithIt) {
  auto* a = Object("A");
  a->AddComponent(std::make_unique<Probe>("a"));
  frames(3);
  a->AddComponent(std::make_unique<Probe>("a2"));
  Take();
  frames(1);
  EXPECT_EQ(Take(), (Lines{"a2.Start", "a.Update", "a2.Update"}));
  EXPECT_FALSE(runtime().hasPendingWork());
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  runtime().AddRoot(Tree(true));
  frames(1);
  auto* b = runtime().FindByPath("A/B");
  auto* probeA = static_cast<Probe*>(runtime().FindByPath("A")->components()[0].get());
  engine::Handle<engine::Component> handle(b->components()[0].get());
  probeA->onUpdate = [b, probeA] {
    engine::Destroy(b);
    probeA->onUpdate = nullptr;
  };
  Take();
  frames(1);
  // The request comes from a's Update, after b's turn was decided: b goes
  // at the end of the frame, children after parents.
  EXPECT_EQ(Take(), (Lines{"a.Update", "b1.OnDisable", "b1.OnDestroy", "b2.OnDisable", "b2.OnDestroy", "d.OnDisable",
                           "d.OnDestroy"}));
  EXPECT_EQ(runtime().FindByPath("A/B"), nullptr);
  EXPECT_FALSE(handle);
  // A marked object does nothing more before it goes; the inactive child
  // never woke, so it gets no OnDestroy.
  engine::Destroy(runtime().FindByPath("A"));
  EXPECT_TRUE(runtime().FindByPath("A/C")->destroyPending());
  frames(1);
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_TRUE(runtime().roots().empty());
}

TEST_F(LifecycleTest, DestroyedInAwakeNeverStarts) {
  auto root = std::make_unique<engine::GameObject>("Dup");
  auto* probe = static_cast<Probe*>(root->AddComponent(std::make_unique<Probe>("dup")));
  engine::GameObject* raw = root.get();
  probe->onAwake = [raw] { engine::Destroy(raw); };
  runtime().AddRoot(std::move(root));
  frames(1);
  EXPECT_EQ(Take(), (Lines{"dup.Awake", "dup.OnEnable", "dup.OnDisable", "dup.OnDestroy"}));
}

TEST_F(LifecycleTest, PauseReachesEveryWokenComponent) {
  runtime().AddRoot(Tree(true));
  Take();
  runtime().SetPaused(true);
  runtime().SetPaused(false);
  EXPECT_EQ(Take(), (Lines{"a.Pause", "b1.Pause", "b2.Pause", "d.Pause", "a.Resume", "b1.Resume", "b2.Resume",
                           "d.Resume"}));
}

TEST_F(LifecycleTest, EndOfRuntimeDestroysEverything) {
  runtime().AddRoot(Tree(false));
  Take();
  Restart();
  EXPECT_EQ(Take(), (Lines{"a.OnDisable", "a.OnDestroy", "b1.OnDisable", "b1.OnDestroy", "b2.OnDisable",
                           "b2.OnDestroy", "d.OnDisable", "d.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  auto* a = Object("A");
  auto* probe = static_cast<Probe*>(a->AddComponent(std::make_unique<Probe>("a")));
  a->AddComponent(std::make_unique<Probe>("a2"));
  probe->onUpdate = [] { throw std::runtime_error("boom"); };
  Take();
  frames(1);
  EXPECT_EQ(Take(), (Lines{"a.Start", "a2.Start", "a.Update", "a2.Update"}));
  EXPECT_TRUE(HasTrace("log error Exception in Update on A: boom"));
}

TEST_F(LifecycleTest, PathsAndFind) {
  runtime().AddRoot(Tree(false));
  auto* d = runtime().FindByPath("A/B/D");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->path(), "A/B/D");
  EXPECT_EQ(runtime().FindByPath("A/B/X"), nullptr);
  EXPECT_EQ(runtime().FindByPath("X"), nullptr);
  EXPECT_EQ(runtime().FindByPath(""), nullptr);
}

}  // namespace
