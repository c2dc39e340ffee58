#include "desktop/window/environment_language.h"

#include <cstdlib>

namespace window {

std::string LanguageFromLocale(const std::string& locale) {
  std::string tag = locale.substr(0, locale.find_first_of(".@"));
  if (tag.empty() || tag == "C" || tag == "POSIX") return "en";
  for (char& c : tag) {
    if (c == '_') c = '-';
  }
  return tag;
}

std::string EnvironmentLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return LanguageFromLocale(value);
  }
  return "en";
}

}  // namespace window
