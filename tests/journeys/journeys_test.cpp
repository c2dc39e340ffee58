// A few hundred random journeys from a fixed list of seeds, each played on
// the virtual clock with every journey rule checked after every step. A
// seed that breaks a rule is shrunk to a short script and printed.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "journey.h"

namespace {

// The seeds 1 to kSeeds, played in kShards tests of their own so that
// ctest can run them side by side.
constexpr std::uint64_t kSeeds = 256;
constexpr std::uint64_t kShards = 8;
// User actions per journey: from kShortest to kShortest + kSpread - 1,
// drawn from the seed.
constexpr int kShortest = 20;
constexpr int kSpread = 60;
// Shrinking replays a journey up to a few hundred times; past this many
// failing seeds in a shard the rest are reported as they broke.
constexpr int kShrunkPerShard = 3;

int ActionsFor(std::uint64_t seed) { return kShortest + static_cast<int>((seed * 2654435761u) % kSpread); }

class Journeys : public ::testing::TestWithParam<std::uint64_t> {};

TEST_P(Journeys, HoldEveryRule) {
  int steps = 0;
  double seconds = 0;
  int shrunk = 0;
  for (std::uint64_t seed = 1 + GetParam(); seed <= kSeeds; seed += kShards) {
    const journeys::Outcome outcome = journeys::Wander(seed, ActionsFor(seed));
    steps += static_cast<int>(outcome.steps.size());
    seconds += outcome.virtualSeconds;
    ASSERT_TRUE(outcome.invalid.empty()) << "seed " << seed << " made a step no user could make: "
                                         << outcome.invalid;
    if (!outcome.breach) continue;
    if (shrunk++ >= kShrunkPerShard) {
      ADD_FAILURE() << "seed " << seed << " broke \"" << outcome.breach->rule << "\": " << outcome.breach->detail
                    << " (after " << outcome.steps.size() << " steps; not shrunk)";
      continue;
    }
    const auto script = journeys::Shrink(outcome.steps, *outcome.breach);
    const journeys::Outcome replayed = journeys::Replay(script);
    ADD_FAILURE() << journeys::Report(seed, replayed.breach ? *replayed.breach : *outcome.breach, script);
  }
  std::cout << "journeys of shard " << GetParam() << ": " << steps << " steps, " << seconds
            << " s of virtual time\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, Journeys, ::testing::Range<std::uint64_t>(0, kShards),
                         [](const auto& shard) { return "shard" + std::to_string(shard.param); });

}  // namespace
