#include "journey.h"

#include <exception>
#include <optional>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "app/register_types.h"
#include "automation/program.h"
#include "automation/session.h"
#include "automation/words.h"
#include "engine/runtime.h"
#include "journey_rules.h"
#include "journey_wanderer.h"

namespace journeys {

namespace {

// What a run prints is its trace, which nobody reads here; only the last
// failure line is kept, to say why a line could not be played.
class LastFailure : public std::streambuf {
 public:
  const std::string& text() const { return failure_; }

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    Put(static_cast<char>(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) Put(s[i]);
    return n;
  }

 private:
  void Put(char c) {
    if (c != '\n') {
      line_ += c;
      return;
    }
    if (line_.find(": FAIL ") != std::string::npos) failure_ = line_;
    line_.clear();
  }
  std::string line_;
  std::string failure_;
};

engine::Registry& AppRegistry() {
  static engine::Registry& registry = [] () -> engine::Registry& {
    engine::Registry& types = engine::TypeRegistry();
    app::RegisterTypes(types);
    return types;
  }();
  return registry;
}

// One run of the app, fresh as a process start, with the rules watching.
class Run {
 public:
  Run() : out_(&printed_) {
    engine::Registry& registry = AppRegistry();
    registry.ResetClassWideValues();
    automation::SessionOptions options;
    options.scriptName = "journey";
    options.assetsDir = std::string(ADDONS_SOURCE_DIR) + "/assets";
    options.scenesDir = std::string(ADDONS_SOURCE_DIR) + "/scenes";
    session_.emplace(options, out_);
    session_->Start();
    rules_.emplace(*session_);
  }

  automation::Session& session() { return *session_; }

  // Plays one line and checks the rules after it; false when the journey
  // ends here (a breach, or a line that cannot be played).
  bool Play(const std::string& line, Outcome& outcome) {
    const size_t step = outcome.steps.size();
    outcome.steps.push_back(line);
    std::vector<automation::Word> words;
    automation::Action action;
    try {
      words = automation::SplitWords(line);
      action = automation::ParseCommand(words, AppRegistry());
    } catch (const std::exception& e) {
      outcome.invalid = line + ": " + e.what();
      return false;
    }
    rules_->Before(words);
    const int failedBefore = session_->failed();
    session_->SetLine(static_cast<int>(step) + 1);
    try {
      action(*session_);
    } catch (const std::exception& e) {
      outcome.invalid = line + ": " + e.what();
      return false;
    }
    outcome.virtualSeconds = static_cast<double>(session_->runtime().timeMicros()) / 1e6;
    if (session_->failed() > failedBefore) {
      outcome.invalid = printed_.text();
      return false;
    }
    outcome.breach = rules_->After(step);
    return !outcome.breach;
  }

 private:
  LastFailure printed_;
  std::ostream out_;
  std::optional<automation::Session> session_;
  std::optional<Rules> rules_;
};

}  // namespace

Outcome Wander(std::uint64_t seed, int actions) {
  Outcome outcome;
  Wanderer wanderer(seed);
  Run run;
  for (const std::string& line : wanderer.StartProfile()) {
    if (!run.Play(line, outcome)) return outcome;
  }
  for (int action = 0; action < actions; ++action) {
    for (const std::string& line : wanderer.Next(run.session())) {
      if (!run.Play(line, outcome)) return outcome;
    }
  }
  return outcome;
}

Outcome Replay(const std::vector<std::string>& steps) {
  Outcome outcome;
  Run run;
  for (const std::string& line : steps) {
    if (!run.Play(line, outcome)) break;
  }
  return outcome;
}

namespace {

// The journey up to the step where the same rule broke, or nothing when
// it did not break that rule.
std::optional<std::vector<std::string>> StillBreaks(const std::vector<std::string>& steps, const Breach& breach,
                                                    int& replays) {
  --replays;
  Outcome outcome = Replay(steps);
  if (!outcome.breach || outcome.breach->rule != breach.rule) return std::nullopt;
  return outcome.steps;
}

// Two waits in a row as one, where the rule still breaks.
std::vector<std::string> JoinWaits(std::vector<std::string> steps, const Breach& breach, int& replays) {
  auto seconds = [](const std::string& line) -> std::optional<double> {
    if (line.rfind("advance ", 0) != 0) return std::nullopt;
    return std::stod(line.substr(8));
  };
  for (size_t i = 0; i + 1 < steps.size() && replays > 0;) {
    const auto first = seconds(steps[i]), second = seconds(steps[i + 1]);
    if (!first || !second) {
      ++i;
      continue;
    }
    std::vector<std::string> joined = steps;
    std::ostringstream sum;
    sum << "advance " << (*first + *second);
    joined[i] = sum.str();
    joined.erase(joined.begin() + static_cast<std::ptrdiff_t>(i) + 1);
    if (auto kept = StillBreaks(joined, breach, replays)) {
      steps = std::move(*kept);
    } else {
      ++i;
    }
  }
  return steps;
}

}  // namespace

std::vector<std::string> Shrink(const std::vector<std::string>& steps, const Breach& breach, int replays) {
  std::vector<std::string> kept = steps;
  // Leave out runs of lines, halving their length whenever no run of the
  // present length can go.
  for (size_t chunk = kept.size() / 2; chunk >= 1 && replays > 0;) {
    bool removed = false;
    for (size_t start = 0; start < kept.size() && replays > 0;) {
      std::vector<std::string> candidate = kept;
      const size_t end = std::min(start + chunk, candidate.size());
      candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                      candidate.begin() + static_cast<std::ptrdiff_t>(end));
      if (auto shorter = StillBreaks(candidate, breach, replays)) {
        kept = std::move(*shorter);
        removed = true;
      } else {
        start += chunk;
      }
    }
    if (!removed) chunk /= 2;
  }
  return JoinWaits(std::move(kept), breach, replays);
}

std::string Report(std::uint64_t seed, const Breach& breach, const std::vector<std::string>& script) {
  std::ostringstream out;
  out << "seed " << seed << " broke \"" << breach.rule << "\": " << breach.detail << "\n"
      << "A journey that shows it (the rule breaks after its last line; `addons --script FILE` plays it):\n"
      << "# " << breach.rule << ": " << breach.detail << "\n";
  for (const std::string& line : script) out << line << "\n";
  return out.str();
}

}  // namespace journeys
