// The device language of a desktop start: the language of the
// environment's locale (LC_ALL, else LC_MESSAGES, else LANG), as a
// language tag: "ru_RU.UTF-8" is "ru-RU", "pt_BR" is "pt-BR". The neutral
// locales "C" and "POSIX", and no locale at all, mean English.
#pragma once

#include <string>

namespace window {

std::string LanguageFromLocale(const std::string& locale);

// The language of the process's environment.
std::string EnvironmentLanguage();

}  // namespace window
