#include "script_fixture.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

#include "probe_components.h"

namespace fs = std::filesystem;

ScriptTest::ScriptTest() {
  probe::Register();
  engine::TypeRegistry().ResetClassWideValues();
  static int counter = 0;
  dir_ = fs::temp_directory_path() /
         ("addons-runner-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  fs::remove_all(dir_);
  assets_ = dir_ / "assets";
  fs::create_directories(assets_ / "pictures");
  WriteFile(assets_ / "pack.mcpack", "PK pack bytes");
  WriteFile(assets_ / "pictures" / "a.png", "png bytes");
}

ScriptTest::~ScriptTest() {
  std::error_code error;
  fs::remove_all(dir_, error);
}

void ScriptTest::WriteFile(const fs::path& path, const std::string& content) const {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << content;
}

ScriptResult ScriptTest::Run(const std::string& script, automation::ScriptOptions options) {
  WriteFile(scriptPath(), script);
  options.script = scriptPath();
  if (options.assetsDir.empty()) options.assetsDir = assets_.string();
  if (options.scenesDir.empty()) options.scenesDir = std::string(ADDONS_SOURCE_DIR) + "/tests/automation/scenes";
  std::ostringstream out, err;
  ScriptResult result;
  result.code = automation::RunScript(options, out, err);
  result.out = out.str();
  result.err = err.str();
  return result;
}

ScriptResult ScriptTest::RunApp(const std::string& script, automation::ScriptOptions options) {
  if (options.assetsDir.empty()) options.assetsDir = std::string(ADDONS_SOURCE_DIR) + "/assets";
  if (options.scenesDir.empty()) options.scenesDir = std::string(ADDONS_SOURCE_DIR) + "/scenes";
  return Run(script, options);
}

int CountLines(const std::string& text, const std::string& piece) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(piece) != std::string::npos;
  return n;
}

std::string LastLine(const std::string& text) {
  std::istringstream in(text);
  std::string last;
  for (std::string line; std::getline(in, line);) last = line;
  return last;
}
