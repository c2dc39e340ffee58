// The arguments of one command, read with the checks every command needs:
// how many there are, and numbers, switches and keywords in their places.
// Every problem is a ScriptError naming the command.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "automation/words.h"
#include "platform/engine.h"

namespace automation {

class Args {
 public:
  Args(std::string command, std::span<const Word> words, std::string usage)
      : command_(std::move(command)), words_(words), usage_(std::move(usage)) {}

  size_t size() const { return words_.size(); }
  const std::string& text(size_t i) const { return words_[i].text; }
  const Word& word(size_t i) const { return words_[i]; }
  std::span<const Word> rest(size_t from) const { return words_.subspan(from); }

  // At least `min` and at most `max` arguments.
  void Count(size_t min, size_t max) const;

  [[noreturn]] void Wrong(const std::string& what) const;

  double Seconds(size_t i) const;        // a number of at least 0
  double Number(size_t i) const;         // any number
  std::int64_t Integer(size_t i) const;  // any whole number
  std::int64_t Count(size_t i, std::int64_t min, std::int64_t max, const char* what) const;
  bool OnOff(size_t i) const;
  bool TrueFalse(size_t i) const;
  // One of the given words; its index in the list.
  size_t OneOf(size_t i, std::initializer_list<std::string_view> choices) const;

 private:
  std::string command_;
  std::span<const Word> words_;
  std::string usage_;
};

}  // namespace automation
