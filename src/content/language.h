// The language rule: every localised text of the app is chosen through it.
// The device language is read afresh on each choice; Russian, Spanish,
// Portuguese and Arabic have texts of their own (tested in that order),
// every other language gets English.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace content {

enum class Language { English, Russian, Spanish, Portuguese, Arabic };

// The language a language tag ("ru", "pt-BR", "es-419", "ar_EG.UTF-8")
// falls to under the rule; empty or unknown tags give English.
Language LanguageOf(std::string_view tag);

// The device's language under the rule, read now.
Language DeviceLanguage();

// Whether screens read from right to left in this language (Arabic).
bool IsRightToLeft(Language language);

// One text in each of the five languages.
struct LocalizedText {
  std::string_view english;
  std::string_view russian;
  std::string_view spanish;
  std::string_view portuguese;
  std::string_view arabic;
};

std::string_view Choose(const LocalizedText& text, Language language);
// The text for the device's language, read now.
std::string_view Choose(const LocalizedText& text);

// The text for the device's language with each "{}" replaced by the next
// of `parts`, in order (a part's own "{}" stays as it is).
std::string Filled(const LocalizedText& text, std::initializer_list<std::string_view> parts);

}  // namespace content
