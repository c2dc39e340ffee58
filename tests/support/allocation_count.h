// Counts the heap allocations the process makes, for tests of code that
// must not allocate (an idle frame, say). Every test binary that links the
// support library counts: the global allocation functions are replaced by
// ones that count and then call malloc.
//
//   const auto before = test_support::AllocationCount();
//   ...;
//   EXPECT_EQ(test_support::AllocationCount() - before, 0u);
#pragma once

#include <cstdint>

namespace test_support {

// Allocations since the process started, on every thread.
std::uint64_t AllocationCount();

}  // namespace test_support
