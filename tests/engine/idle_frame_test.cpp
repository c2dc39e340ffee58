// A frame in which nothing changes allocates nothing: the engine keeps its
// lists of components between frames instead of building them each frame.
#include <gtest/gtest.h>

#include <memory>

#include "support/allocation_count.h"
#include "support/runtime_fixture.h"

namespace {

class Ticker : public engine::Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

engine::Routine WaitsLong() { co_await engine::WaitSeconds{1000}; }

engine::Routine WaitsFor(const bool* flag) {
  co_await engine::WaitUntil{[flag] { return *flag; }};
}

class IdleFrameTest : public EngineFixture {
 protected:
  // A world with what an idle screen has: started components, a subtree
  // that is off and never started, and step functions that wait.
  IdleFrameTest() {
    auto* screen = Object("Screen");
    for (int i = 0; i < 20; ++i) {
      auto* item = Object("Item" + std::to_string(i), screen);
      tickers.push_back(item->AddComponent<Ticker>());
    }
    auto* hidden = Object("Hidden", screen);
    hidden->AddComponent<Ticker>();
    hidden->SetActive(false);
    tickers.front()->StartCoroutine(WaitsLong());
    tickers.back()->StartCoroutine(WaitsFor(&released));
    frames(3);  // everything has started and every list has its size
  }

  void SetUp() override {
    if (!test_support::AllocationsCounted()) GTEST_SKIP() << "this build cannot count allocations";
  }

  // Allocations made by `n` frames, each followed by the window's question
  // whether more work is pending.
  std::uint64_t AllocationsOf(int n) {
    const std::uint64_t before = test_support::AllocationCount();
    for (int i = 0; i < n; ++i) {
      frames(1);
      (void)runtime().hasPendingWork();
    }
    return test_support::AllocationCount() - before;
  }

  std::vector<Ticker*> tickers;
  bool released = false;
};

TEST_F(IdleFrameTest, AFrameWhereNothingChangesAllocatesNothing) {
  const int updatesBefore = tickers[5]->updates;
  EXPECT_EQ(AllocationsOf(100), 0u);
  EXPECT_EQ(tickers[5]->updates, updatesBefore + 100);  // the frames did run
}

TEST_F(IdleFrameTest, AfterAChangeTheFramesAreIdleAgain) {
  // A panel switch and a finished wait change the lists once...
  runtime().FindByPath("Screen/Hidden")->SetActive(true);
  runtime().FindByPath("Screen/Item3")->SetActive(false);
  released = true;
  frames(2);
  // ...and then the frames cost nothing again.
  EXPECT_EQ(AllocationsOf(100), 0u);
}

}  // namespace
