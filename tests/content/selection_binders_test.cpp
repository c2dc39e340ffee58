// The binders that follow the selection each time their screen is shown:
// the chosen add-on's name, badge and description, screenshots and large
// picture, and the chosen skin's picture, with their order of hiding and
// showing, for every add-on and skin number and the numbers around them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/ChosenAddonDescription.h"
#include "content/ChosenAddonName.h"
#include "content/ChosenAddonPicture.h"
#include "content/ChosenAddonScreenshots.h"
#include "content/ChosenSkinPicture.h"
#include "content/SecondDescriptionScreen.h"
#include "content_fixture.h"

namespace content_test {
namespace {


class SelectionBindersTest : public ContentTest {
 protected:
  // Shows the binder's object with the given choice and returns what the
  // journal saw while it ran.
  std::vector<std::string> ShowWith(engine::Component* binder, int mod, int skin = 0) {
    SelectMod::MOD = mod;
    SelectMod::SKIN = skin;
    journal.clear();
    Show(binder);
    std::vector<std::string> seen = journal;
    Hide(binder);
    return seen;
  }
  // The large-picture binder's four pictures, watched by the journal.
  std::array<engine::Image*, 4> LargePictures(ChosenAddonPicture& binder) {
    const std::array<engine::Image*, 4> pictures{Watched<engine::Image>("a1024"), Watched<engine::Image>("b1024"),
                                                 Watched<engine::Image>("c1024"), Watched<engine::Image>("d1024")};
    binder.a1024 = pictures[0];
    binder.b1024 = pictures[1];
    binder.c1024 = pictures[2];
    binder.d1024 = pictures[3];
    return pictures;
  }
  template <std::size_t N>
  static std::array<bool, N> States(const std::array<engine::Image*, N>& pictures) {
    std::array<bool, N> states{};
    for (std::size_t i = 0; i < N; ++i) states[i] = Shown(pictures[i]);
    return states;
  }
  template <std::size_t N>
  static void SetAll(const std::array<engine::Image*, N>& pictures, bool shown) {
    for (auto* picture : pictures) picture->gameObject()->SetActive(shown);
  }
};

TEST_F(SelectionBindersTest, SplashNameShowsTheChosenAddOnOrKeepsItsLabel) {
  auto* binder = Hidden<ChosenAddonName>("Splash");
  auto* label = Object("Name")->AddComponent<engine::Text>();
  binder->Name = label;
  const std::vector<std::pair<int, const char*>> cases = {
      {0, "scene text"}, {1, "VO VOD"}, {2, "Dede Vevuvo Rodaz[UR]"}, {3, "Zida Ridora Zeviv[IV]"},
      {4, "3V Ororuz Avevu"}, {5, "scene text"}, {-1, "scene text"},
  };
  for (const auto& [mod, expected] : cases) {
    label->SetText("scene text");
    ShowWith(binder, mod);
    EXPECT_EQ(label->text(), expected) << "MOD " << mod;
  }
}

TEST_F(SelectionBindersTest, AboutShowsOnlyTheChosenBadgeAndItsDescription) {
  auto* binder = Hidden<ChosenAddonDescription>("About");
  const std::array<engine::Image*, 4> badges{Watched<engine::Image>("a1"), Watched<engine::Image>("a2"),
                                             Watched<engine::Image>("a3"), Watched<engine::Image>("a4")};
  auto* text = Object("Text")->AddComponent<engine::Text>();
  binder->AboutMode = text;
  binder->a1 = badges[0];
  binder->a2 = badges[1];
  binder->a3 = badges[2];
  binder->a4 = badges[3];

  struct Case {
    int mod;
    std::vector<std::string> fromAllShown;   // journal when every badge starts shown
    std::vector<std::string> fromAllHidden;  // journal when every badge starts hidden
    const char* description;                 // nullptr: the text is left as it was
  };
  const std::vector<Case> cases = {
      {0, {}, {}, nullptr},
      {1, {"hide a2", "hide a3", "hide a4"}, {"show a1"}, "VO VOD Pack is designed"},
      {2, {"hide a1", "hide a3", "hide a4"}, {"show a2"}, "Java combat is based"},
      {3, {"hide a1", "hide a2", "hide a4"}, {"show a3"}, "Attacking with a charged sword"},
      {4, {"hide a1", "hide a2", "hide a3"}, {"show a4"}, "This addons goal"},
      {5, {}, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("MOD " + std::to_string(c.mod));
    SetAll(badges, true);
    text->SetText("scene text");
    EXPECT_EQ(ShowWith(binder, c.mod), c.fromAllShown);
    SetAll(badges, false);
    EXPECT_EQ(ShowWith(binder, c.mod), c.fromAllHidden);
    if (c.description) {
      EXPECT_EQ(text->text().rfind(c.description, 0), 0u) << text->text();
    } else {
      EXPECT_EQ(text->text(), "scene text");
    }
  }
}

TEST_F(SelectionBindersTest, AboutPicksTheDescriptionInTheDeviceLanguage) {
  auto* binder = Hidden<ChosenAddonDescription>("About");
  auto* text = Object("Text")->AddComponent<engine::Text>();
  binder->AboutMode = text;  // the badges left unset: skipped
  struct Case {
    const char* language;
    int mod;
    const std::string* expected;
  };
  const std::vector<Case> cases = {
      {"en", 1, &Catalogue::AboutModeEN1},           {"ru-RU", 1, &Catalogue::AboutModeRU1},
      {"es-419", 2, &Catalogue::AboutModeSpanish2},  {"pt-BR", 3, &Catalogue::AboutModePortuguese3},
      {"ar_EG.UTF-8", 4, &Catalogue::AboutModeArabic4}, {"uk", 2, &Catalogue::AboutModeEN2},
      {"be", 3, &Catalogue::AboutModeEN3},           {"ca", 4, &Catalogue::AboutModeEN4},
      {"fr", 1, &Catalogue::AboutModeEN1},           {"", 3, &Catalogue::AboutModeEN3},
      {"es", 3, &Catalogue::AboutModeSpanish3},      {"ru", 4, &Catalogue::AboutModeRU4},
      {"ar", 2, &Catalogue::AboutModeArabic2},       {"pt", 1, &Catalogue::AboutModePortuguese1},
  };
  for (const Case& c : cases) {
    runtime().SetLanguage(c.language);
    ShowWith(binder, c.mod);
    EXPECT_EQ(text->text(), *c.expected) << "language \"" << c.language << "\", MOD " << c.mod;
  }
}

TEST_F(SelectionBindersTest, ScreenshotsHideAllEightThenShowTheChosenPair) {
  auto* binder = Hidden<ChosenAddonScreenshots>("Screens");
  const std::array<engine::Image*, 8> shots{
      Watched<engine::Image>("one"),  Watched<engine::Image>("two"),  Watched<engine::Image>("one1"),
      Watched<engine::Image>("two1"), Watched<engine::Image>("one2"), Watched<engine::Image>("two2"),
      Watched<engine::Image>("one3"), Watched<engine::Image>("two3")};
  binder->one = shots[0];
  binder->two = shots[1];
  binder->one1 = shots[2];
  binder->two1 = shots[3];
  binder->one2 = shots[4];
  binder->two2 = shots[5];
  binder->one3 = shots[6];
  binder->two3 = shots[7];
  const std::vector<std::string> hideAll = {"hide one",  "hide two",  "hide one1", "hide two1",
                                            "hide one2", "hide two2", "hide one3", "hide two3"};
  const std::vector<std::pair<int, std::vector<std::string>>> cases = {
      {0, {}}, {1, {"show one", "show two"}}, {2, {"show one1", "show two1"}},
      {3, {"show one2", "show two2"}}, {4, {"show one3", "show two3"}}, {5, {}},
  };
  for (const auto& [mod, shows] : cases) {
    SCOPED_TRACE("MOD " + std::to_string(mod));
    SetAll(shots, true);
    std::vector<std::string> expected = hideAll;
    expected.insert(expected.end(), shows.begin(), shows.end());
    EXPECT_EQ(ShowWith(binder, mod), expected);
    for (std::size_t i = 0; i < shots.size(); ++i) {
      const bool chosen = mod >= 1 && mod <= 4 && i / 2 == static_cast<std::size_t>(mod - 1);
      EXPECT_EQ(Shown(shots[i]), chosen) << shots[i]->gameObject()->name();
    }
  }
}

TEST_F(SelectionBindersTest, LargePictureHidesAllFourThenShowsTheChosenOne) {
  auto* binder = Hidden<ChosenAddonPicture>("Large");
  const std::array<engine::Image*, 4> pictures = LargePictures(*binder);
  const std::vector<std::string> hideAll = {"hide a1024", "hide b1024", "hide c1024", "hide d1024"};
  const std::vector<std::pair<int, std::array<bool, 4>>> cases = {
      {0, {false, false, false, false}}, {1, {true, false, false, false}}, {2, {false, true, false, false}},
      {3, {false, false, true, false}},  {4, {false, false, false, true}},  {5, {false, false, false, false}},
  };
  for (const auto& [mod, states] : cases) {
    SCOPED_TRACE("MOD " + std::to_string(mod));
    SetAll(pictures, true);
    std::vector<std::string> expected = hideAll;
    for (std::size_t i = 0; i < 4; ++i)
      if (states[i]) expected.push_back("show " + pictures[i]->gameObject()->name());
    EXPECT_EQ(ShowWith(binder, mod), expected);
    EXPECT_EQ(States(pictures), states);
  }
}

TEST_F(SelectionBindersTest, SkinPictureFollowsTheSkinAndLogsTheAddOnNumber) {
  auto* binder = Hidden<ChosenSkinPicture>("Skin");
  const std::array<engine::Image*, 5> pictures{Watched<engine::Image>("one"), Watched<engine::Image>("one1"),
                                               Watched<engine::Image>("one2"), Watched<engine::Image>("one3"),
                                               Watched<engine::Image>("one4")};
  binder->one = pictures[0];
  binder->one1 = pictures[1];
  binder->one2 = pictures[2];
  binder->one3 = pictures[3];
  binder->one4 = pictures[4];
  const std::vector<std::string> hideAll = {"hide one", "hide one1", "hide one2", "hide one3", "hide one4"};
  struct Case {
    int skin;
    int mod;
    int shown;  // index of the picture shown, or -1
  };
  const std::vector<Case> cases = {
      {0, 0, -1}, {1, 3, 0}, {2, 1, 1}, {3, 4, 2}, {4, 2, 3}, {5, 0, 4}, {6, 12, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("SKIN " + std::to_string(c.skin));
    SetAll(pictures, true);
    const std::size_t logBefore = logLines().size();
    std::vector<std::string> expected = hideAll;
    if (c.shown >= 0) expected.push_back("show " + pictures[c.shown]->gameObject()->name());
    EXPECT_EQ(ShowWith(binder, c.mod, c.skin), expected);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), logBefore + 1);
    EXPECT_EQ(lines.back(), "info " + std::to_string(c.mod)) << "the add-on number, not the skin number";
  }
}

TEST_F(SelectionBindersTest, APortugueseDeviceWithTheThirdAddOnShowsOnlyItsPicturesAndText) {
  runtime().SetLanguage("pt-BR");
  SelectMod::MOD = 3;
  auto* page = Object("Page");
  page->SetActive(false);
  auto* about = page->AddComponent<ChosenAddonDescription>();
  auto* screens = page->AddComponent<ChosenAddonScreenshots>();
  auto* large = page->AddComponent<ChosenAddonPicture>();
  auto* text = Object("Text", page)->AddComponent<engine::Text>();
  std::vector<engine::Image*> all;
  auto picture = [&](const std::string& name) {
    all.push_back(Object(name, page)->AddComponent<engine::Image>());
    return all.back();
  };
  about->AboutMode = text;
  about->a1 = picture("a1");
  about->a2 = picture("a2");
  about->a3 = picture("a3");
  about->a4 = picture("a4");
  screens->one = picture("one");
  screens->two = picture("two");
  screens->one1 = picture("one1");
  screens->two1 = picture("two1");
  screens->one2 = picture("one2");
  screens->two2 = picture("two2");
  screens->one3 = picture("one3");
  screens->two3 = picture("two3");
  large->a1024 = picture("a1024");
  large->b1024 = picture("b1024");
  large->c1024 = picture("c1024");
  large->d1024 = picture("d1024");

  page->SetActive(true);
  std::vector<std::string> visible;
  for (auto* image : all)
    if (image->gameObject()->activeSelf()) visible.push_back(image->gameObject()->name());
  EXPECT_EQ(visible, (std::vector<std::string>{"a3", "one2", "two2", "c1024"}));
  EXPECT_EQ(text->text(),
            "Atacando com uma espada carregada, você fará um ataque que danificará todos os mobs próximos a você "
            "apenas se não for um acerto crítico");
}

TEST_F(SelectionBindersTest, AScreenShownAgainReflectsTheNewChoice) {
  auto* binder = Hidden<ChosenAddonPicture>("Large");
  const std::array<engine::Image*, 4> pictures = LargePictures(*binder);
  SelectMod::MOD = 2;
  Show(binder);
  frames(1);
  SelectMod::MOD = 4;  // chosen while the screen is up: it shows once it is shown again
  frames(1);
  EXPECT_EQ(States(pictures), (std::array<bool, 4>{false, true, false, false}));
  Hide(binder);
  Show(binder);
  EXPECT_EQ(States(pictures), (std::array<bool, 4>{false, false, false, true}));
}

TEST_F(SelectionBindersTest, UnsetReferencesAreSkipped) {
  auto* large = Hidden<ChosenAddonPicture>("Large");
  auto* only = Object("c1024")->AddComponent<engine::Image>();
  large->c1024 = only;
  auto* skin = Hidden<ChosenSkinPicture>("Skin");
  auto* screens = Hidden<ChosenAddonScreenshots>("Screens");
  auto* about = Hidden<ChosenAddonDescription>("About");
  auto* name = Hidden<ChosenAddonName>("Name");
  for (int mod : {1, 2, 3, 4}) {
    ShowWith(large, mod, mod);
    ShowWith(skin, mod, mod);
    ShowWith(screens, mod, mod);
    ShowWith(about, mod, mod);
    ShowWith(name, mod, mod);
    EXPECT_EQ(Shown(only), mod == 3);
  }
}

TEST_F(SelectionBindersTest, TheOtherDescriptionScreensLeaveTheirTextAsTheSceneGaveIt) {
  auto* binder = Hidden<SecondDescriptionScreen>("About2");
  auto* text = Object("Text")->AddComponent<engine::Text>();
  text->SetText("scene text");
  binder->AboutMode = text;
  for (int mod : {0, 1, 4}) {
    ShowWith(binder, mod);
    frames(1);
  }
  EXPECT_EQ(text->text(), "scene text");
}

}  // namespace
}  // namespace content_test
