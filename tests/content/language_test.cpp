// The language rule: which device languages get texts of their own, and
// that the device language is read again for every text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/language.h"
#include "support/runtime_fixture.h"

namespace content_test {
namespace {

using content::Language;

struct TagCase {
  const char* tag;
  Language expected;
};

const std::vector<TagCase> kTags = {
    {"ru", Language::Russian},
    {"ru-RU", Language::Russian},
    {"RU_ru", Language::Russian},
    {"ru_RU.UTF-8", Language::Russian},
    {"rus", Language::Russian},
    {"es", Language::Spanish},
    {"es-419", Language::Spanish},
    {"es_419", Language::Spanish},
    {"es-ES", Language::Spanish},
    {"pt", Language::Portuguese},
    {"pt-BR", Language::Portuguese},
    {"pt_PT.UTF-8", Language::Portuguese},
    {"ar", Language::Arabic},
    {"ar-EG", Language::Arabic},
    {"ar_EG.UTF-8", Language::Arabic},
    {"ar_SA@latin", Language::Arabic},
    // Closely related languages and everything else fall to English.
    {"uk", Language::English},
    {"uk-UA", Language::English},
    {"be", Language::English},
    {"ca", Language::English},
    {"ca-ES", Language::English},
    {"gl", Language::English},
    {"fr", Language::English},
    {"fr-FR", Language::English},
    {"en", Language::English},
    {"en-US", Language::English},
    {"de_DE.UTF-8", Language::English},
    {"", Language::English},
    {"C", Language::English},
    {"POSIX", Language::English},
    {"C.UTF-8", Language::English},
    {"x", Language::English},
    // Only the language subtag counts: a region of a listed country does
    // not make a language.
    {"en-RU", Language::English},
    {"fr-BR", Language::English},
    {"rux", Language::English},
    {"russian-ish", Language::English},
    {"-ru", Language::English},
};

TEST(LanguageOf, TellsTheFourLanguagesFromEverythingElse) {
  for (const TagCase& c : kTags) {
    EXPECT_EQ(content::LanguageOf(c.tag), c.expected) << "tag \"" << c.tag << "\"";
  }
}

TEST(IsRightToLeft, OnlyArabicReadsRightToLeft) {
  EXPECT_TRUE(content::IsRightToLeft(Language::Arabic));
  for (Language language : {Language::English, Language::Russian, Language::Spanish, Language::Portuguese}) {
    EXPECT_FALSE(content::IsRightToLeft(language)) << static_cast<int>(language);
  }
}

TEST(Choose, PicksTheTextOfEachLanguage) {
  const content::LocalizedText text{"en", "ru", "es", "pt", "ar"};
  EXPECT_EQ(content::Choose(text, Language::English), "en");
  EXPECT_EQ(content::Choose(text, Language::Russian), "ru");
  EXPECT_EQ(content::Choose(text, Language::Spanish), "es");
  EXPECT_EQ(content::Choose(text, Language::Portuguese), "pt");
  EXPECT_EQ(content::Choose(text, Language::Arabic), "ar");
}

class DeviceLanguageTest : public RuntimeFixture {};

TEST_F(DeviceLanguageTest, FollowsTheDeviceEachTimeATextIsChosen) {
  const content::LocalizedText text{"Install", "Установить", "Instalar", "Instale", "تثبيت"};
  const std::vector<std::pair<const char*, const char*>> run = {
      {"pt-BR", "Instale"}, {"es_419", "Instalar"}, {"uk", "Install"},    {"ar_EG.UTF-8", "تثبيت"},
      {"ru", "Установить"}, {"", "Install"},        {"fr-CA", "Install"},
  };
  for (const auto& [tag, label] : run) {
    runtime().SetLanguage(tag);
    EXPECT_EQ(content::Choose(text), label) << "device language \"" << tag << "\"";
  }
}

}  // namespace
}  // namespace content_test
