// The scenario runner's speed: a script of 60 s of virtual time (6000
// frames of the app from its first splash), and a whole start from scene 0
// to the home panel. Both run the real app with its stand-ins.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "automation/run_script.h"

namespace {

namespace fs = std::filesystem;

// Writes the script to a temporary file that lives as long as the object.
class ScriptFile {
 public:
  explicit ScriptFile(const std::string& text) {
    path_ = fs::temp_directory_path() / ("addons-bench-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter_++) + ".scn");
    std::ofstream(path_) << text;
  }
  ~ScriptFile() { fs::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  static inline int counter_ = 0;
  fs::path path_;
};

void RunOrFail(benchmark::State& state, const std::string& text) {
  ScriptFile script(text);
  automation::ScriptOptions options;
  options.script = script.path();
  options.assetsDir = std::string(ADDONS_SOURCE_DIR) + "/assets";
  options.scenesDir = std::string(ADDONS_SOURCE_DIR) + "/scenes";
  for (auto _ : state) {
    std::ostringstream out, err;
    int code = automation::RunScript(options, out, err);
    if (code != 0) {
      state.SkipWithError(("the script failed:\n" + out.str() + err.str()).c_str());
      break;
    }
  }
}

void SixtySecondScenario(benchmark::State& state) {
  // A device that needs no consent form, so that nothing stops the start.
  RunOrFail(state, "consent form off\nadvance 60\nexpect scene 2\nexpect active s2\n");
  state.counters["frames"] = 6001;
}
BENCHMARK(SixtySecondScenario)->Unit(benchmark::kMillisecond);

void StartToHome(benchmark::State& state) {
  RunOrFail(state, "consent form off\nuntil active s2 within 40\nexpect scene 2\n");
}
BENCHMARK(StartToHome)->Unit(benchmark::kMillisecond);

}  // namespace
