// Every seed of the fuzz corpora and every input that once crashed a
// harness runs through that harness here, on every test run, so a fixed
// crash stays fixed without a fuzzer on the machine.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harnesses.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const fuzz::Harness& harness) {
  std::vector<fs::path> inputs;
  for (const char* kind : {"corpus", "crashes"}) {
    const fs::path folder = fs::path(ADDONS_SOURCE_DIR) / "fuzz" / kind / harness.name;
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  if (harness.shippedPackages) {
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(ADDONS_SOURCE_DIR) / "assets")) {
      const std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".mcpack" || extension == ".mcaddon")) inputs.push_back(entry.path());
    }
  }
  return inputs;
}

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzCorpusTest, EveryKeptInputRunsCleanly) {
  for (const fuzz::Harness& harness : fuzz::Harnesses()) {
    const std::vector<fs::path> inputs = InputsOf(harness);
    EXPECT_FALSE(inputs.empty()) << "no seeds for " << harness.name;
    for (const fs::path& input : inputs) {
      SCOPED_TRACE(input.string());
      const std::vector<std::uint8_t> bytes = Bytes(input);
      harness.run(bytes);
    }
  }
}

}  // namespace
