// The cost of one frame in which nothing changes: the app's main scene on
// its home screen, with the banner up and the rate popup's carrier waiting,
// against a frame of an empty world (the runtime's own fixed cost). The
// counter "allocations_per_frame" is the heap allocations one frame makes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "temporary_folder.h"
#include "desktop/host/host.h"
#include "engine/runtime.h"
#include "support/allocation_count.h"

namespace {

namespace fs = std::filesystem;

using bench_support::TemporaryFolder;

// Runs frames 10 ms apart, as the window does while the app is idle, and
// counts what they allocate.
void RunFrames(benchmark::State& state, engine::Runtime& runtime) {
  std::int64_t time = runtime.timeMicros();
  const std::uint64_t before = test_support::AllocationCount();
  for (auto _ : state) {
    time += engine::Runtime::kVirtualFrameMicros;
    runtime.RunFrame(time);
    benchmark::DoNotOptimize(runtime.hasPendingWork());
  }
  state.counters["allocations_per_frame"] = benchmark::Counter(
      static_cast<double>(test_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
}

void IdleFrameOfTheMainScene(benchmark::State& state) {
  TemporaryFolder folder("addons-idle-bench-");
  desktop::HostOptions options;
  options.assetsDir = std::string(ADDONS_SOURCE_DIR) + "/assets";
  options.scenesDir = std::string(ADDONS_SOURCE_DIR) + "/scenes";
  options.dataDir = folder.sub("data");
  options.picturesDir = folder.sub("pictures");
  options.launchPrograms = false;
  options.settings.consent.formRequired = false;  // a device that needs no consent form
  desktop::Host host(std::move(options));
  engine::TypeRegistry().ResetClassWideValues();  // as a new process starts
  host.Start();
  host.runtime().Advance(30);  // the splashes, consent, loading: the home screen
  auto* home = host.runtime().FindByPath("Canvas/s2");
  if (!home || !home->activeInHierarchy()) {
    state.SkipWithError("the app did not reach its home screen");
    return;
  }
  RunFrames(state, host.runtime());
}
BENCHMARK(IdleFrameOfTheMainScene)->Unit(benchmark::kMicrosecond);

void EmptyFrame(benchmark::State& state) {
  TemporaryFolder folder("addons-idle-bench-");
  engine::RuntimeOptions options;
  options.dataPath = folder.sub("data");
  options.assetsPath = folder.sub("assets");
  engine::Runtime runtime(std::move(options));
  runtime.RunFrame(0);
  RunFrames(state, runtime);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
