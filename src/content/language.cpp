#include "content/language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/engine.h"

namespace content {

namespace {

// The primary language subtag of a tag, lower-cased: "pt" of "pt-BR", "ar"
// of "ar_EG.UTF-8", "es" of "es-419". Platforms separate the region with a
// hyphen or an underscore and may append an encoding or a modifier.
std::string PrimarySubtag(std::string_view tag) {
  while (!tag.empty() && std::isspace(static_cast<unsigned char>(tag.front()))) tag.remove_prefix(1);
  const auto end = tag.find_first_of("-_.@ \t\r\n");
  std::string primary(tag.substr(0, end));
  std::transform(primary.begin(), primary.end(), primary.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return primary;
}

struct Code {
  std::string_view twoLetter;
  std::string_view threeLetter;
  Language language;
};

// Tested in this order, as the rule demands: Russian, Spanish, Portuguese,
// Arabic. Some systems report the three-letter codes instead.
constexpr std::array<Code, 4> kCodes{{
    {"ru", "rus", Language::Russian},
    {"es", "spa", Language::Spanish},
    {"pt", "por", Language::Portuguese},
    {"ar", "ara", Language::Arabic},
}};

}  // namespace

Language LanguageOf(std::string_view tag) {
  const std::string primary = PrimarySubtag(tag);
  for (const Code& code : kCodes) {
    if (primary == code.twoLetter || primary == code.threeLetter) return code.language;
  }
  return Language::English;
}

Language DeviceLanguage() { return LanguageOf(engine::SystemLanguage()); }

bool IsRightToLeft(Language language) {
  switch (language) {
    case Language::Arabic:
      return true;
    case Language::English:
    case Language::Russian:
    case Language::Spanish:
    case Language::Portuguese:
      return false;
  }
  return false;
}

std::string_view Choose(const LocalizedText& text, Language language) {
  switch (language) {
    case Language::Russian:
      return text.russian;
    case Language::Spanish:
      return text.spanish;
    case Language::Portuguese:
      return text.portuguese;
    case Language::Arabic:
      return text.arabic;
    case Language::English:
      break;
  }
  return text.english;
}

std::string_view Choose(const LocalizedText& text) { return Choose(text, DeviceLanguage()); }

std::string Filled(const LocalizedText& text, std::initializer_list<std::string_view> parts) {
  std::string chosen(Choose(text));
  std::size_t from = 0;
  for (std::string_view part : parts) {
    const auto at = chosen.find("{}", from);
    if (at == std::string::npos) break;
    chosen.replace(at, 2, part);
    from = at + part.size();
  }
  return chosen;
}

}  // namespace content
