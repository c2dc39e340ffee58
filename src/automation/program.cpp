#include "automation/program.h"

#include "automation/script_error.h"

namespace automation {

namespace {
std::string Trimmed(std::string_view line) {
  size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return "";
  size_t end = line.find_last_not_of(" \t\r");
  return std::string(line.substr(start, end - start + 1));
}
}  // namespace

Program ParseProgram(std::string_view text, const std::string& fileName, const engine::Registry& registry) {
  Program program;
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() : end + 1;
    ++number;
    try {
      std::vector<Word> words = SplitWords(line);
      if (words.empty()) continue;
      program.steps.push_back({number, Trimmed(line), ParseCommand(words, registry)});
    } catch (const SyntaxError& e) {
      program.errors.push_back(fileName + ":" + std::to_string(number) + ": " + e.what());
    } catch (const ScriptError& e) {
      program.errors.push_back(fileName + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return program;
}

}  // namespace automation
