// A scenario script read into steps: each line's command is checked when
// the script is read (its name, its arguments, the types, fields and
// operations it names), so that a wrong script stops before it runs. What
// depends on the running app (which objects a NAME finds) is checked when
// the step runs.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/session.h"
#include "automation/words.h"
#include "platform/engine.h"

namespace automation {

using Action = std::function<void(Session&)>;

struct Step {
  int line = 0;
  std::string text;  // the command as written, without its comment
  Action run;
};

struct Program {
  std::vector<Step> steps;
  // "FILE:LINE: what is wrong", one per wrong line.
  std::vector<std::string> errors;
};

Program ParseProgram(std::string_view text, const std::string& fileName, const engine::Registry& registry);

// One command from its words. Throws ScriptError.
Action ParseCommand(std::span<const Word> words, const engine::Registry& registry);

// What an `expect` or `until` checks.
struct Outcome {
  bool holds = false;
  std::string found;  // what was found, for the failure message
};
struct Expectation {
  std::string expected;  // what should hold, for the failure message
  std::function<Outcome(Session&)> test;
};

// The words after `expect` (or after `until`, before `within`). Throws
// ScriptError.
Expectation ParseExpectation(std::span<const Word> words, const engine::Registry& registry);

// Runs the expectation once. In `waiting` mode a NAME that resolves to
// nothing yet is an expectation that does not hold yet; otherwise it is a
// script error (NameError).
Outcome Evaluate(const Expectation& expectation, Session& session, bool waiting);

}  // namespace automation
