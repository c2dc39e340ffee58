#include "automation/run_script.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

#include "app/register_types.h"
#include "automation/program.h"
#include "automation/script_error.h"
#include "automation/session.h"
#include "automation/values.h"

namespace automation {

namespace {

struct Tally {
  int passed = 0;
  int failed = 0;
};

int Close(std::ostream& out, const Tally& tally, int code) {
  out << tally.passed << " passed, " << tally.failed << " failed" << std::endl;
  return code;
}

std::string Folder(const std::string& given, const char* inProject) {
  if (!given.empty()) return given;
  return std::string(ADDONS_SOURCE_DIR) + "/" + inProject;
}

}  // namespace

int RunScript(const ScriptOptions& options, std::ostream& out, std::ostream& err) {
  Tally tally;
  const std::string& file = options.script;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    err << file << ": cannot read the script" << std::endl;
    return Close(out, tally, kScriptWrong);
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  engine::Registry& registry = engine::TypeRegistry();
  app::RegisterTypes(registry);
  Program program = ParseProgram(text, file, registry);
  if (!program.errors.empty()) {
    for (auto& error : program.errors) err << error << std::endl;
    return Close(out, tally, kScriptWrong);
  }

  // Every run begins with the class-wide values of a fresh process, also
  // when one process runs several scripts.
  registry.ResetClassWideValues();

  SessionOptions session;
  session.scriptName = file;
  session.assetsDir = Folder(options.assetsDir, "assets");
  session.scenesDir = Folder(options.scenesDir, "scenes");
  session.language = options.language.empty() ? "en" : options.language;
  session.keepDir = options.keepDir;
  try {
    // Without --config the stand-ins keep their default profile: a user's
    // own settings file must not change what a scenario sees.
    if (!options.configFile.empty()) session.settings = desktop::LoadSettingsFile(options.configFile);
  } catch (const desktop::SettingsError& e) {
    for (auto& problem : e.problems()) err << problem << std::endl;
    return Close(out, tally, kScriptWrong);
  }

  bool wrong = false;
  {
    std::optional<Session> run;
    try {
      run.emplace(session, out);
      run->Start();
    } catch (const engine::SceneError& e) {
      for (auto& problem : e.problems()) err << file << ": the app cannot start: " << problem << std::endl;
      return Close(out, tally, kScriptWrong);
    } catch (const std::exception& e) {
      err << file << ": the app cannot start: " << e.what() << std::endl;
      return Close(out, tally, kScriptWrong);
    }
    for (const Step& step : program.steps) {
      run->SetLine(step.line);
      try {
        step.run(*run);
        continue;
      } catch (const ScriptError& e) {
        err << file << ":" << step.line << ": " << e.what() << std::endl;
      } catch (const NameError& e) {
        err << file << ":" << step.line << ": " << e.what() << std::endl;
      } catch (const std::exception& e) {
        err << file << ":" << step.line << ": the player failed at " << QuoteAlways(step.text) << ": " << e.what()
            << std::endl;
      } catch (...) {
        err << file << ":" << step.line << ": the player failed at " << QuoteAlways(step.text) << std::endl;
      }
      wrong = true;
      break;
    }
    tally.passed = run->passed();
    tally.failed = run->failed();
  }
  if (wrong) return Close(out, tally, kScriptWrong);
  return Close(out, tally, tally.failed > 0 ? kSomeFailed : kAllPassed);
}

int RunScript(const ScriptOptions& options) { return RunScript(options, std::cout, std::cerr); }

}  // namespace automation
