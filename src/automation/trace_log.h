// The trace as a scenario sees it: every line written since the run began,
// with its virtual time, and the cursor that `expect trace` moves so that
// a run of them checks order. Lines may arrive from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace automation {

// Whether `line` matches `pattern`, where `*` matches any run of characters
// and everything else matches itself.
bool MatchesPattern(std::string_view pattern, std::string_view line);

class TraceLog {
 public:
  struct Line {
    std::int64_t timeMicros = 0;
    std::string text;
  };

  void Add(std::int64_t timeMicros, std::string text);

  // The first line after the cursor that matches; the cursor moves to it.
  std::optional<Line> Advance(std::string_view pattern);
  // The first line after the cursor that matches; the cursor stays.
  std::optional<Line> FindAfterCursor(std::string_view pattern) const;
  // The line that the cursor stands on (the last match), if any.
  std::optional<Line> cursorLine() const;

  std::vector<Line> lines() const;
  // The lines from index `first` on (none when there are no more), for a
  // reader that follows the trace as it grows.
  std::vector<Line> linesFrom(size_t first) const;

 private:
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  // Index of the first line that a search looks at.
  size_t next_ = 0;
};

// "  12.340" for 12.34 s: the time prefix of a printed trace line.
std::string FormatTime(std::int64_t timeMicros);

}  // namespace automation
