#include "automation/trace_log.h"

#include <cstdio>

namespace automation {

bool MatchesPattern(std::string_view pattern, std::string_view line) {
  // Greedy matching with one point to return to: the last `*` seen. This is
  // linear in practice and never backtracks more than one star.
  size_t p = 0, l = 0;
  size_t starP = std::string_view::npos, starL = 0;
  while (l < line.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starL = l;
    } else if (p < pattern.size() && pattern[p] == line[l]) {
      ++p;
      ++l;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      l = ++starL;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

void TraceLog::Add(std::int64_t timeMicros, std::string text) {
  std::lock_guard lock(mutex_);
  lines_.push_back({timeMicros, std::move(text)});
}

std::optional<TraceLog::Line> TraceLog::Advance(std::string_view pattern) {
  std::lock_guard lock(mutex_);
  for (size_t i = next_; i < lines_.size(); ++i) {
    if (MatchesPattern(pattern, lines_[i].text)) {
      next_ = i + 1;
      return lines_[i];
    }
  }
  return std::nullopt;
}

std::optional<TraceLog::Line> TraceLog::FindAfterCursor(std::string_view pattern) const {
  std::lock_guard lock(mutex_);
  for (size_t i = next_; i < lines_.size(); ++i) {
    if (MatchesPattern(pattern, lines_[i].text)) return lines_[i];
  }
  return std::nullopt;
}

std::optional<TraceLog::Line> TraceLog::cursorLine() const {
  std::lock_guard lock(mutex_);
  if (next_ == 0) return std::nullopt;
  return lines_[next_ - 1];
}

std::vector<TraceLog::Line> TraceLog::lines() const {
  std::lock_guard lock(mutex_);
  return lines_;
}

std::vector<TraceLog::Line> TraceLog::linesFrom(size_t first) const {
  std::lock_guard lock(mutex_);
  if (first >= lines_.size()) return {};
  return {lines_.begin() + static_cast<std::ptrdiff_t>(first), lines_.end()};
}

std::string FormatTime(std::int64_t timeMicros) {
  char text[32];
  std::snprintf(text, sizeof text, "%8.3f", static_cast<double>(timeMicros) / 1e6);
  return text;
}

}  // namespace automation
