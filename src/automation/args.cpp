#include "automation/args.h"

#include "automation/script_error.h"
#include "automation/values.h"

namespace automation {

void Args::Wrong(const std::string& what) const { throw ScriptError(command_ + ": " + what); }

void Args::Count(size_t min, size_t max) const {
  if (words_.size() < min || words_.size() > max) {
    Wrong(std::string(words_.size() < min ? "too few" : "too many") + " arguments; usage: " + usage_);
  }
}

double Args::Seconds(size_t i) const {
  auto value = ParseNumber(text(i));
  if (!value || *value < 0) Wrong("expected a number of seconds (0 or more), not " + QuoteAlways(text(i)));
  return *value;
}

double Args::Number(size_t i) const {
  auto value = ParseNumber(text(i));
  if (!value) Wrong("expected a number, not " + QuoteAlways(text(i)));
  return *value;
}

std::int64_t Args::Integer(size_t i) const {
  auto value = ParseInteger(text(i));
  if (!value) Wrong("expected a whole number, not " + QuoteAlways(text(i)));
  return *value;
}

std::int64_t Args::Count(size_t i, std::int64_t min, std::int64_t max, const char* what) const {
  auto value = ParseInteger(text(i));
  if (!value || *value < min || *value > max) {
    Wrong(std::string("expected ") + what + ", a whole number from " + std::to_string(min) + " to " +
          std::to_string(max) + ", not " + QuoteAlways(text(i)));
  }
  return *value;
}

bool Args::OnOff(size_t i) const {
  auto value = ParseOnOff(text(i));
  if (!value) Wrong("expected on or off, not " + QuoteAlways(text(i)));
  return *value;
}

bool Args::TrueFalse(size_t i) const {
  auto value = ParseBool(text(i));
  if (!value) Wrong("expected true or false, not " + QuoteAlways(text(i)));
  return *value;
}

size_t Args::OneOf(size_t i, std::initializer_list<std::string_view> choices) const {
  size_t index = 0;
  std::string list;
  for (auto choice : choices) {
    if (text(i) == choice && !word(i).quoted) return index;
    list += (list.empty() ? "" : index + 1 == choices.size() ? " or " : ", ") + std::string(choice);
    ++index;
  }
  Wrong("expected " + list + ", not " + QuoteAlways(text(i)));
}

}  // namespace automation
