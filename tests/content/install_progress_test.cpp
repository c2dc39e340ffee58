// The install progress screens on the virtual clock: one hundred updates
// from 1% to 100% over five seconds, the end actions of each class, the
// label language of the moment the count ends, the next scene on a press
// after the count, and a second press during the count.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/install_progress.h"
#include "content_fixture.h"

namespace content_test {
namespace {

// The hundredth progress value of the 32-bit count, 0x1.ffffeap-1: "about
// 0.9999993", one step of a float above the literal 0.9999993f.
constexpr float kLastProgress = 0x1.ffffeap-1f;

TEST(ProgressArithmetic, MakesExactlyOneHundredStepsEndingAtTheLastFloatBelowOne) {
  std::vector<float> values;
  float progress = content::kProgressStart;
  do {
    values.push_back(progress);
    progress = content::NextProgress(progress);
  } while (content::StillCounting(progress));
  ASSERT_EQ(values.size(), 100u);
  EXPECT_EQ(values.front(), 0.01f);
  EXPECT_EQ(values.back(), kLastProgress);
  EXPECT_NEAR(values.back(), 0.9999993, 1e-7);
  EXPECT_LT(values.back(), 1.0f);
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(content::PercentLabel(values[i]), std::to_string(i + 1) + "%") << "step " << i + 1;
  }
}

TEST(ProgressArithmetic, WholeNumbersRoundHalvesAwayFromZero) {
  const std::vector<std::pair<float, const char*>> cases = {
      {0.0f, "0"},     {0.4f, "0"},     {0.5f, "1"},      {1.5f, "2"},      {2.5f, "3"},
      {2.49f, "2"},    {99.99993f, "100"}, {-0.4f, "0"},  {-0.5f, "-1"},    {-2.5f, "-3"},
      {12345.0f, "12345"}, {1000000.0f, "1000000"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(content::WholeNumber(value), expected) << value;
}

// One screen of each class with its elements, on an object of its own.
template <class Screen>
struct ScreenParts {
  Screen* screen = nullptr;
  engine::Image* fill = nullptr;
  engine::Text* percent = nullptr;
  engine::Text* label = nullptr;
  engine::Image* rat = nullptr;
  engine::Image* grey = nullptr;
};

class InstallProgressTest : public ContentTest {
 protected:
  void SetUp() override {
    // Scenes 11, 16 and 21 exist, so that a press after the count can load
    // them; each holds a single marker object.
    const std::filesystem::path list = options.sceneListPath;
    std::filesystem::create_directories(list.parent_path());
    Write(list, R"({ "scenes": { "0": "start.json", "11": "n11.json", "16": "n16.json", "21": "n21.json" } })");
    for (const char* name : {"start", "n11", "n16", "n21"})
      Write(list.parent_path() / (std::string(name) + ".json"),
            std::string(R"({ "objects": [ { "name": ")") + name + R"(" } ] })");
    Restart();
    runtime().LoadFirstScene(0);
  }
  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path);
    out << text;
  }

  template <class Screen>
  ScreenParts<Screen> Build(const std::string& name) {
    ScreenParts<Screen> parts;
    auto* root = Object(name);
    parts.screen = root->AddComponent<Screen>();
    parts.fill = Object("Fill", root)->AddComponent<engine::Image>();
    parts.fill->SetFillAmount(0);
    auto* button = Object("Install", root);
    auto* buttonComponent = button->AddComponent<engine::Button>();
    parts.label = Object("Label", button)->AddComponent<engine::Text>();
    parts.label->SetText("Download");
    parts.screen->loadingImage = parts.fill;
    parts.screen->btnText = parts.label;
    parts.screen->btnInstall = buttonComponent;
    if constexpr (!std::is_same_v<Screen, PlainInstallScreen>) {
      parts.percent = Object("Percent", root)->AddComponent<engine::Text>();
      parts.percent->SetText("0%");
      parts.rat = Object("Rat", root)->AddComponent<engine::Image>();
      parts.grey = Object("Grey", root)->AddComponent<engine::Image>();
      parts.rat->gameObject()->SetActive(false);
      parts.grey->gameObject()->SetActive(false);
      parts.screen->loadingText = parts.percent;
      parts.screen->Rat = parts.rat;
      parts.screen->grey = parts.grey;
    }
    return parts;
  }

  double now() { return static_cast<double>(runtime().timeMicros()) / 1e6; }

  // Runs frames for `seconds`, noting every new percentage label with the
  // time of its frame.
  template <class Screen>
  std::vector<std::pair<double, std::string>> Labels(const ScreenParts<Screen>& parts, double seconds) {
    std::vector<std::pair<double, std::string>> seen;
    std::string last = parts.percent->text();
    const int count = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < count; ++i) {
      frames(1);
      if (parts.percent->text() != last) {
        last = parts.percent->text();
        seen.emplace_back(now(), last);
      }
    }
    return seen;
  }
};

template <class Screen>
void ExpectFullCount(const ScreenParts<Screen>& parts,
                     const std::vector<std::pair<double, std::string>>& labels, double pressedAt) {
  ASSERT_EQ(labels.size(), 100u);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].second, std::to_string(i + 1) + "%") << "update " << i + 1;
    EXPECT_NEAR(labels[i].first - pressedAt, 0.05 * static_cast<double>(i + 1), 1e-9) << "update " << i + 1;
  }
  EXPECT_EQ(parts.fill->fillAmount(), kLastProgress);
}

TEST_F(InstallProgressTest, TheFirstPressCountsToOneHundredInFiveSecondsAndTheNextLoadsScene11) {
  frames(1);
  auto parts = Build<AddonInstallScreen>("Screen");
  frames(1);
  const double pressedAt = now();
  parts.screen->LoadingFile();
  EXPECT_EQ(parts.percent->text(), "0%") << "nothing changes before the first wait";

  const auto labels = Labels(parts, 4.99);
  EXPECT_EQ(labels.size(), 99u);
  EXPECT_FALSE(AddonInstallScreen::downloadDone);
  EXPECT_FALSE(parts.rat->gameObject()->activeSelf()) << "the popup waits for the end of the count";
  EXPECT_EQ(parts.label->text(), "Download");

  auto rest = Labels(parts, 0.01);
  std::vector<std::pair<double, std::string>> all = labels;
  all.insert(all.end(), rest.begin(), rest.end());
  ExpectFullCount(parts, all, pressedAt);
  EXPECT_NEAR(now() - pressedAt, 5.0, 1e-9);
  EXPECT_TRUE(parts.rat->gameObject()->activeSelf());
  EXPECT_TRUE(parts.grey->gameObject()->activeSelf());
  EXPECT_EQ(parts.label->text(), "Install");
  EXPECT_TRUE(AddonInstallScreen::downloadDone);

  // Nothing more happens on its own.
  EXPECT_TRUE(Labels(parts, 1.0).empty());
  EXPECT_EQ(runtime().loadedScene(), 0);

  parts.screen->LoadingFile();
  EXPECT_EQ(parts.label->text(), "Install");
  EXPECT_EQ(parts.percent->text(), "100%");
  frames(1);
  EXPECT_EQ(runtime().loadedScene(), 11) << "the press after the count loads the next scene at the frame's end";
}

TEST_F(InstallProgressTest, EachClassEndsWithItsOwnActionsAndScene) {
  frames(1);
  struct Result {
    bool ratShown, greyShown;
    std::string label;
    int scene;
  };
  auto run = [&](auto parts, auto& flag) {
    parts.screen->LoadingFile();
    advance(5.0);
    EXPECT_TRUE(flag);
    Result result{parts.rat->gameObject()->activeSelf(), parts.grey->gameObject()->activeSelf(),
                  parts.label->text(), 0};
    EXPECT_EQ(parts.percent->text(), "100%");
    EXPECT_EQ(parts.fill->fillAmount(), kLastProgress);
    parts.screen->LoadingFile();
    frames(1);
    result.scene = runtime().loadedScene();
    return result;
  };
  {
    SCOPED_TRACE("LoadFileMC_2");
    const Result r =
        run(Build<CombatBehaviorPackInstallScreen>("Screen2"), CombatBehaviorPackInstallScreen::downloadDone);
    EXPECT_FALSE(r.ratShown);
    EXPECT_FALSE(r.greyShown);
    EXPECT_EQ(r.label, "Install");
    EXPECT_EQ(r.scene, 16);
    EXPECT_FALSE(AddonInstallScreen::downloadDone) << "each class has its own flag";
    EXPECT_FALSE(CombatResourcePackInstallScreen::downloadDone);
  }
  {
    SCOPED_TRACE("LoadFileMC_3");
    const Result r =
        run(Build<CombatResourcePackInstallScreen>("Screen3"), CombatResourcePackInstallScreen::downloadDone);
    EXPECT_FALSE(r.ratShown);
    EXPECT_FALSE(r.greyShown);
    EXPECT_EQ(r.label, "Install");
    EXPECT_EQ(r.scene, 21);
    EXPECT_FALSE(AddonInstallScreen::downloadDone);
  }
}

TEST_F(InstallProgressTest, TheLabelLanguageIsTheOneOfTheMomentTheCountEnds) {
  frames(1);
  struct Case {
    const char* atPress;
    const char* atEnd;
    const char* label;
  };
  const std::vector<Case> cases = {
      {"en", "pt-BR", "Instale"}, {"pt-BR", "es-419", "Instalar"}, {"ru", "uk", "Install"},
      {"fr", "ar-EG", "تثبيت"},    {"ar", "ru-RU", "Установить"},  {"es", "", "Install"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.atPress) + " -> " + c.atEnd);
    CombatBehaviorPackInstallScreen::downloadDone = false;
    auto parts = Build<CombatBehaviorPackInstallScreen>("Screen" + std::to_string(++n));
    runtime().SetLanguage(c.atPress);
    parts.screen->LoadingFile();
    advance(2.5);
    runtime().SetLanguage(c.atEnd);
    advance(2.5);
    EXPECT_EQ(parts.label->text(), c.label);
  }
}

TEST_F(InstallProgressTest, ASecondPressDuringTheCountRunsASecondCountAlongside) {
  frames(1);
  auto parts = Build<AddonInstallScreen>("Screen");
  const double pressedAt = now();
  parts.screen->LoadingFile();
  advance(1.0);
  EXPECT_EQ(parts.percent->text(), "20%");
  parts.screen->LoadingFile();  // the second run starts from 1% again

  advance(0.05);
  EXPECT_EQ(parts.percent->text(), "1%") << "the later update of the frame is the second run's";
  advance(3.95);
  EXPECT_TRUE(AddonInstallScreen::downloadDone) << "the first run has ended";
  EXPECT_NEAR(now() - pressedAt, 5.0, 1e-9);
  EXPECT_EQ(parts.percent->text(), "80%");
  EXPECT_EQ(parts.label->text(), "Install");

  // The user closes the popup; the second run's end shows it again.
  parts.rat->gameObject()->SetActive(false);
  parts.grey->gameObject()->SetActive(false);
  advance(0.95);
  EXPECT_FALSE(parts.rat->gameObject()->activeSelf());
  advance(0.05);
  EXPECT_EQ(parts.percent->text(), "100%");
  EXPECT_TRUE(parts.rat->gameObject()->activeSelf());
  EXPECT_TRUE(parts.grey->gameObject()->activeSelf());
  EXPECT_EQ(runtime().loadedScene(), 0) << "no count loads a scene by itself";
}

TEST_F(InstallProgressTest, TheFlagOutlivesTheScreenAndThePressGoesStraightOn) {
  frames(1);
  auto first = Build<CombatResourcePackInstallScreen>("First");
  first.screen->LoadingFile();
  advance(5.0);
  ASSERT_TRUE(CombatResourcePackInstallScreen::downloadDone);

  // A screen of the same class shown later in the same process.
  auto later = Build<CombatResourcePackInstallScreen>("Later");
  later.screen->LoadingFile();
  EXPECT_EQ(later.percent->text(), "0%");
  EXPECT_EQ(later.label->text(), "Download") << "no label change on the way out";
  frames(1);
  EXPECT_EQ(runtime().loadedScene(), 21);
}

TEST_F(InstallProgressTest, HidingTheScreenDuringTheCountEndsIt) {
  frames(1);
  auto parts = Build<AddonInstallScreen>("Screen");
  parts.screen->LoadingFile();
  advance(2.0);
  parts.screen->gameObject()->SetActive(false);
  advance(4.0);
  EXPECT_FALSE(AddonInstallScreen::downloadDone);
  EXPECT_EQ(parts.percent->text(), "40%");
}

TEST_F(InstallProgressTest, ThePlainScreenFillsWithoutALabelAndThenStays) {
  frames(1);
  auto parts = Build<PlainInstallScreen>("Plain");
  runtime().SetLanguage("ru");
  parts.screen->LoadingFile();
  advance(2.5);
  EXPECT_NEAR(parts.fill->fillAmount(), 0.5f, 1e-5f);
  EXPECT_EQ(parts.label->text(), "Download");
  advance(2.5);
  EXPECT_EQ(parts.fill->fillAmount(), kLastProgress);
  EXPECT_EQ(parts.label->text(), "INSTALL") << "the same in every language";
  EXPECT_TRUE(PlainInstallScreen::downloadDone);

  parts.fill->SetFillAmount(0.25f);
  parts.screen->LoadingFile();
  advance(1.0);
  EXPECT_EQ(parts.fill->fillAmount(), 0.25f) << "after the download its button starts nothing";
  EXPECT_EQ(runtime().loadedScene(), 0) << "and it has no scene to load";
}

}  // namespace
}  // namespace content_test
