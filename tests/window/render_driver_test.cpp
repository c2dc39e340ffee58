// How the window tells a machine with a GPU, on which it leaves the
// choice of renderer to SDL, from one without, on which SDL would emulate
// a GPU in software.
#include "desktop/window/render_driver.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(RenderDriverTest, AGpuIsARenderNodeOfTheKernel) {
  const fs::path folder = fs::temp_directory_path() / ("render_driver_test_" + std::to_string(::getpid()));
  struct Case {
    const char* name;
    std::vector<std::string> nodes;  // files made in the folder; none: no folder
    bool hasGpu;
  };
  const std::vector<Case> cases = {
      {"no dri folder at all", {}, false},
      {"a display controller only", {"card0"}, false},
      {"a render node", {"card0", "renderD128"}, true},
      {"a render node alone", {"renderD129"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    if (!c.nodes.empty()) fs::create_directories(folder);
    for (const auto& node : c.nodes) std::ofstream(folder / node) << "";
    EXPECT_EQ(window::MachineHasGpu(folder.string()), c.hasGpu);
  }
  fs::remove_all(folder);
}

}  // namespace
