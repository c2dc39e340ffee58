// The registry of component types: one entry per name and per class, and
// the class-wide values of a fresh process on demand.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/registry.h"

namespace {

class Counter : public engine::Component {
 public:
  static inline int total = 3;
  static inline std::string label = "start";
  int own = 0;
  static void Describe(engine::TypeBuilder<Counter>& type) {
    type.classValue("total", &Counter::total).classValue("label", &Counter::label).value("own", &Counter::own);
  }
};

class Other : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Other>&) {}
};

TEST(TypeRegistryTest, RefusesANameOrAClassRegisteredTwice) {
  engine::Registry registry;
  registry.Add<Counter>("Counter");
  const engine::TypeInfo* first = registry.Find("Counter");
  struct Case {
    const char* name;
    std::function<void()> add;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"the same class under its name", [&] { registry.Add<Counter>("Counter"); },
       "The type registry already has a type named Counter"},
      {"another class under a taken name", [&] { registry.Add<Other>("Counter"); },
       "The type registry already has a type named Counter"},
      {"the same class under a new name", [&] { registry.Add<Counter>("Tally"); },
       "The type registry already has the class of Tally, as Counter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.add();
      ADD_FAILURE() << "accepted";
    } catch (const std::logic_error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // The first entry stands, unchanged.
    EXPECT_EQ(registry.Find("Counter"), first);
    EXPECT_EQ(registry.Find("Tally"), nullptr);
    EXPECT_EQ(registry.types().size(), 1u);
  }
  registry.Add<Other>("Other");
  EXPECT_NE(registry.Find("Other"), nullptr);
}

TEST(TypeRegistryTest, PutsClassWideValuesBackToWhatTheyWereWhenAdded) {
  Counter::total = 3;
  Counter::label = "start";
  engine::Registry registry;
  registry.Add<Counter>("Counter");
  Counter::total = 41;
  Counter::label = "changed";
  Counter instance;
  instance.own = 5;
  registry.ResetClassWideValues();
  EXPECT_EQ(Counter::total, 3);
  EXPECT_EQ(Counter::label, "start");
  EXPECT_EQ(instance.own, 5) << "a value of an instance is not class-wide";
}

}  // namespace
