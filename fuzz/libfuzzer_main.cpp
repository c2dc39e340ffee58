// The libFuzzer entry of one harness, chosen when the target is built
// (FUZZ_HARNESS names it).
#include <cstdlib>
#include <string_view>

#include "harnesses.h"

namespace {

void (*Chosen())(fuzz::Input) {
  static void (*const run)(fuzz::Input) = [] {
    for (const fuzz::Harness& harness : fuzz::Harnesses())
      if (harness.name == FUZZ_HARNESS) return harness.run;
    std::abort();
  }();
  return run;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Chosen()(fuzz::Input(data, size));
  return 0;
}
