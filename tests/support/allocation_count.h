// Counts the heap allocations the process makes, for tests of code that
// must not allocate (an idle frame, say). A test binary that links the
// support library counts: the global allocation functions are replaced by
// ones that count and then call malloc (AllocationsCounted says where they
// cannot be).
//
//   const auto before = test_support::AllocationCount();
//   ...;
//   EXPECT_EQ(test_support::AllocationCount() - before, 0u);
#pragma once

#include <cstdint>

namespace test_support {

// Allocations since the process started, on every thread.
std::uint64_t AllocationCount();

// Whether allocations are counted at all: clang links its ThreadSanitizer
// runtime, allocation functions included, into the program, where they
// cannot be replaced, so such a build counts nothing.
bool AllocationsCounted();

}  // namespace test_support
