// The scenario runner: `addons --script FILE` runs a script of commands
// against the app, headless, on the virtual clock, with fresh private
// folders and the stand-in SDKs, printing the trace as it goes and ending
// with "N passed, N failed". docs/scenarios.md describes the language.
#pragma once

#include <ostream>
#include <string>

namespace automation {

struct ScriptOptions {
  std::string script;      // the script file
  std::string language = "en";
  std::string assetsDir;   // empty: the project's assets/
  std::string configFile;  // empty: the stand-ins' default profile
  std::string keepDir;     // empty: the private folders are removed at the end
  std::string scenesDir;   // empty: the project's scenes/
};

// Exit codes: 0 every check passed, 1 a check failed, 2 the script is wrong
// (or the app could not be started).
inline constexpr int kAllPassed = 0;
inline constexpr int kSomeFailed = 1;
inline constexpr int kScriptWrong = 2;

// Runs the script; the trace, failures and the closing line go to `out`,
// what is wrong with the script to `err`.
int RunScript(const ScriptOptions& options, std::ostream& out, std::ostream& err);
// The same on standard output and standard error.
int RunScript(const ScriptOptions& options);

}  // namespace automation
