// Runs small scripts written to a temporary file, against the test scenes
// in tests/automation/scenes (with the probe components) or against the
// app's own scenes and assets, and keeps what they printed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "automation/run_script.h"

struct ScriptResult {
  int code = -1;
  std::string out;
  std::string err;
};

class ScriptTest : public ::testing::Test {
 protected:
  ScriptTest();
  ~ScriptTest() override;

  // Against the probe scenes, with a small assets folder of this test.
  ScriptResult Run(const std::string& script, automation::ScriptOptions options = {});
  // Against the app's scenes and assets.
  ScriptResult RunApp(const std::string& script, automation::ScriptOptions options = {});

  // The script's path as messages name it, and "PATH:LINE: " for a line.
  std::string scriptPath() const { return (dir_ / "test.scn").string(); }
  std::string At(int line) const { return scriptPath() + ":" + std::to_string(line) + ": "; }

  const std::filesystem::path& dir() const { return dir_; }
  const std::filesystem::path& assets() const { return assets_; }
  void WriteFile(const std::filesystem::path& path, const std::string& content) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path assets_;
};

// The number of lines of `text` that contain `piece`.
int CountLines(const std::string& text, const std::string& piece);
// The last line of `text`.
std::string LastLine(const std::string& text);
