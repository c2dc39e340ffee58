// The reactive primitives: subjects, the pairwise zip, SDK events,
// subscriptions and callback properties.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/rx.h"

namespace {

TEST(SubjectTest, DeliversInSubscriptionOrderWithoutReplay) {
  rx::Subject subject;
  std::vector<std::string> seen;
  subject.OnNext();  // nobody yet: lost
  auto first = subject.Subscribe([&] { seen.push_back("first"); });
  auto second = subject.Subscribe([&] { seen.push_back("second"); });
  subject.OnNext();
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
}

TEST(SubjectTest, ASubscriberMayLeaveDuringDelivery) {
  struct Case {
    const char* name;
    int leaver;  // which subscriber disposes
    int target;  // whose subscription it disposes
    std::vector<std::string> firstRaise;
    std::vector<std::string> secondRaise;
  };
  const std::vector<Case> cases = {
      {"leaves itself", 0, 0, {"a", "b", "c"}, {"b", "c"}},
      {"removes a later one", 0, 2, {"a", "b"}, {"a", "b"}},
      {"removes an earlier one", 1, 0, {"a", "b", "c"}, {"b", "c"}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    rx::Subject subject;
    std::vector<std::string> seen;
    rx::Subscription subscriptions[3];
    const char* names[3] = {"a", "b", "c"};
    bool done = false;
    for (int i = 0; i < 3; ++i) {
      subscriptions[i] = subject.Subscribe([&, i] {
        seen.push_back(names[i]);
        if (i == c.leaver && !done) {
          done = true;
          subscriptions[c.target].Dispose();
        }
      });
    }
    subject.OnNext();
    EXPECT_EQ(seen, c.firstRaise);
    seen.clear();
    subject.OnNext();
    EXPECT_EQ(seen, c.secondRaise);
    EXPECT_EQ(subject.subscriberCount(), 2u);
  }
}

TEST(SubscriptionTest, ReleasesOnDestructionOnceAndMoves) {
  rx::Subject subject;
  int calls = 0;
  {
    auto subscription = subject.Subscribe([&] { ++calls; });
    rx::Subscription moved = std::move(subscription);
    EXPECT_FALSE(subscription.active());
    EXPECT_TRUE(moved.active());
    subject.OnNext();
  }
  subject.OnNext();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(subject.subscriberCount(), 0u);

  int releases = 0;
  rx::CompositeSubscription composite;
  composite.Add(rx::Subscription([&] { ++releases; }));
  composite.Add(rx::Subscription([&] { ++releases; }));
  composite.Dispose();
  composite.Dispose();
  EXPECT_EQ(releases, 2);
}

TEST(SubscriptionTest, OutlivingItsSubjectIsSafe) {
  rx::Subscription subscription;
  {
    rx::Subject subject;
    subscription = subject.Subscribe([] {});
  }
  subscription.Dispose();  // the subject is gone: nothing to release
  EXPECT_FALSE(subscription.active());
}

TEST(ZipTest, PairsTheNthOfEachSideInEitherOrder) {
  struct Case {
    const char* name;
    std::string sequence;  // L and R signals in arrival order
    std::vector<int> pairsAfterEach;
  };
  const std::vector<Case> cases = {
      {"left first", "LR", {0, 1}},
      {"right first", "RL", {0, 1}},
      {"two lefts then two rights", "LLRR", {0, 0, 1, 2}},
      {"right twice, left once", "RRL", {0, 0, 1}},
      {"only one side", "LLL", {0, 0, 0}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    rx::Subject left, right;
    rx::Zip zip(left, right);
    int pairs = 0;
    auto subscription = zip.Subscribe([&] { ++pairs; });
    for (std::size_t i = 0; i < c.sequence.size(); ++i) {
      (c.sequence[i] == 'L' ? left : right).OnNext();
      EXPECT_EQ(pairs, c.pairsAfterEach[i]) << "after signal " << i + 1;
    }
  }
}

TEST(ZipTest, SubscribesLeftThenRightAndReleasesBoth) {
  struct Recording : rx::Observable {
    std::vector<std::string>* log;
    std::string name;
    rx::Subject subject;
    rx::Subscription Subscribe(std::function<void()> handler) override {
      log->push_back("subscribe " + name);
      return subject.Subscribe(std::move(handler));
    }
  };
  std::vector<std::string> log;
  Recording left, right;
  left.log = right.log = &log;
  left.name = "left";
  right.name = "right";
  rx::Zip zip(left, right);
  int pairs = 0;
  {
    auto subscription = zip.Subscribe([&] { ++pairs; });
    EXPECT_EQ(log, (std::vector<std::string>{"subscribe left", "subscribe right"}));
  }
  EXPECT_EQ(left.subject.subscriberCount(), 0u);
  EXPECT_EQ(right.subject.subscriberCount(), 0u);
  left.subject.OnNext();
  right.subject.OnNext();
  EXPECT_EQ(pairs, 0);
}

TEST(EventTest, RaisedFromAnotherThreadWhileHandlersComeAndGo) {
  rx::Event<int> event;
  std::atomic<long> sum{0};
  auto steady = event.Subscribe([&](int value) { sum += value; });
  // The raiser goes on until the churn has really overlapped it, so that
  // the check holds however the two threads are scheduled.
  constexpr long kLeastRaises = 20000;
  constexpr int kLeastChurn = 1000;
  std::atomic<long> raises{0};
  std::atomic<int> churn{0};
  std::atomic<bool> stop{false};
  std::thread raiser([&] {
    while (raises.load() < kLeastRaises || churn.load() < kLeastChurn) {
      event.Raise(1);
      ++raises;
    }
    stop = true;
  });
  while (!stop) {
    auto temporary = event.Subscribe([](int) {});
    ++churn;
  }
  raiser.join();
  EXPECT_EQ(sum.load(), raises.load());
  EXPECT_EQ(event.handlerCount(), 1u);
  EXPECT_GE(churn.load(), kLeastChurn);
}

TEST(EventTest, AHandlerReleasedOnAnotherThreadIsNotCalledAfterwards) {
  rx::Event<> event;
  std::atomic<int> calls{0};
  auto subscription = event.Subscribe([&] { ++calls; });
  std::thread([&] { subscription.Dispose(); }).join();
  event.Raise();
  EXPECT_EQ(calls.load(), 0);
}

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  void OnA() { log->push_back(name + ".A"); }
  void OnB() { log->push_back(name + ".B"); }
};

TEST(ActionTest, AddsInOrderAndRemovesByIdentity) {
  std::vector<std::string> log;
  Listener x{&log, "x"}, y{&log, "y"};
  struct Case {
    const char* name;
    std::function<void(rx::Action&)> change;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"called in order of adding", [&](rx::Action& a) {
         a += {&x, &Listener::OnA};
         a += {&y, &Listener::OnA};
         a += {&x, &Listener::OnB};
       }, {"x.A", "y.A", "x.B"}},
      {"same operation, other target, stays", [&](rx::Action& a) {
         a += {&x, &Listener::OnA};
         a += {&y, &Listener::OnA};
         a -= {&y, &Listener::OnA};
       }, {"x.A"}},
      {"same target, other operation, stays", [&](rx::Action& a) {
         a += {&x, &Listener::OnA};
         a -= {&x, &Listener::OnB};
       }, {"x.A"}},
      {"removing one of two registrations removes the last", [&](rx::Action& a) {
         a += {&x, &Listener::OnA};
         a += {&y, &Listener::OnB};
         a += {&x, &Listener::OnA};
         a -= {&x, &Listener::OnA};
       }, {"x.A", "y.B"}},
      {"removing from an empty action does nothing", [&](rx::Action& a) { a -= {&x, &Listener::OnA}; }, {}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    rx::Action action;
    c.change(action);
    log.clear();
    action();
    EXPECT_EQ(log, c.calls);
  }
}

TEST(ActionTest, ChangesDuringACallTakeEffectNextTime) {
  std::vector<std::string> log;
  rx::Action action;
  struct SelfRemover {
    rx::Action* action;
    std::vector<std::string>* log;
    void Run() {
      log->push_back("run");
      *action -= {this, &SelfRemover::Run};
    }
  } remover{&action, &log};
  action += {&remover, &SelfRemover::Run};
  action();
  action();
  EXPECT_EQ(log, std::vector<std::string>{"run"});
  EXPECT_TRUE(action.empty());
}

}  // namespace
