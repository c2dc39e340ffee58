// The theme colours and the add-on list labels: each group coloured from
// the catalogue, a colour that does not parse leaving its group as the
// scene had it, the name switches, and both binders running only once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/AddonListNames.h"
#include "content/Catalogue.h"
#include "content/ThemeColors.h"
#include "content_fixture.h"

namespace content_test {
namespace {


const engine::Color kSceneColor{0.5f, 0.25f, 0.75f, 1.0f};
const engine::Color kDarkBlue{0 / 255.0f, 49 / 255.0f, 122 / 255.0f, 1.0f};
const engine::Color kOrange{250 / 255.0f, 129 / 255.0f, 22 / 255.0f, 1.0f};
const engine::Color kNearWhite{245 / 255.0f, 249 / 255.0f, 255 / 255.0f, 1.0f};

// Puts the catalogue's colours back when a test has changed them.
struct SavedColours {
  std::string button = Catalogue::ButtonColor;
  std::string title = Catalogue::TitleColor;
  std::string buttonText = Catalogue::ButtonTextColor;
  ~SavedColours() {
    Catalogue::ButtonColor = button;
    Catalogue::TitleColor = title;
    Catalogue::ButtonTextColor = buttonText;
  }
};

class ThemeTest : public ContentTest {
 protected:
  // A screen with two of each element, an empty slot in every list, titles
  // that are a text, an image, both, or neither, and the loading picture.
  void Build() {
    theme = Hidden<ThemeColors>("Theme");
    for (auto* name : {"ButtonA", "ButtonB"}) buttons.push_back(Element<engine::Image>(name));
    for (auto* name : {"LabelA", "LabelB"}) labels.push_back(Element<engine::Text>(name));
    for (auto* name : {"TitleA", "TitleB"}) titles.push_back(Element<engine::Text>(name));
    textTitle = Element<engine::Text>("TextTitle");
    imageTitle = Element<engine::Image>("ImageTitle");
    bothTitle = Object("BothTitle");
    bothText = bothTitle->AddComponent<engine::Text>();
    bothImage = bothTitle->AddComponent<engine::Image>();
    bothText->SetColor(kSceneColor);
    bothImage->SetColor(kSceneColor);
    bareTitle = Object("BareTitle");
    loading = Element<engine::Image>("Loading");

    theme->Loading = loading;
    theme->buttons = {buttons[0], nullptr, buttons[1]};
    theme->buttonsText = {labels[0], nullptr, labels[1]};
    theme->Title = {nullptr, titles[0], titles[1]};
    theme->Title1 = {textTitle->gameObject(), nullptr, imageTitle->gameObject(), bothTitle, bareTitle};
  }

  template <class T>
  T* Element(const std::string& name) {
    auto* element = Object(name)->AddComponent<T>();
    element->SetColor(kSceneColor);
    return element;
  }

  // The colour each group ends with.
  struct Colours {
    std::vector<engine::Color> buttons, labels, titles, titles1;
    engine::Color loading;
  };
  Colours Now() const {
    Colours now;
    for (auto* b : buttons) now.buttons.push_back(b->color());
    for (auto* l : labels) now.labels.push_back(l->color());
    for (auto* t : titles) now.titles.push_back(t->color());
    now.titles1 = {textTitle->color(), imageTitle->color(), bothText->color()};
    now.loading = loading->color();
    return now;
  }

  ThemeColors* theme = nullptr;
  std::vector<engine::Image*> buttons;
  std::vector<engine::Text*> labels;
  std::vector<engine::Text*> titles;
  engine::Text* textTitle = nullptr;
  engine::Image* imageTitle = nullptr;
  engine::GameObject* bothTitle = nullptr;
  engine::Text* bothText = nullptr;
  engine::Image* bothImage = nullptr;
  engine::GameObject* bareTitle = nullptr;
  engine::Image* loading = nullptr;
  SavedColours saved;
};

TEST_F(ThemeTest, ColoursEveryGroupFromTheCatalogueWhenFirstShown) {
  Build();
  Show(theme);
  frames(1);
  const Colours now = Now();
  EXPECT_EQ(now.buttons, (std::vector<engine::Color>{kDarkBlue, kDarkBlue}));
  EXPECT_EQ(now.labels, (std::vector<engine::Color>{kNearWhite, kNearWhite}));
  EXPECT_EQ(now.titles, (std::vector<engine::Color>{kOrange, kOrange}));
  EXPECT_EQ(now.titles1, (std::vector<engine::Color>{kOrange, kOrange, kOrange}));
  EXPECT_EQ(now.loading, kNearWhite);
  EXPECT_EQ(bothImage->color(), kSceneColor) << "a title with a text gets only its text coloured";
}

TEST_F(ThemeTest, AColourThatDoesNotParseLeavesOnlyItsGroupsAsTheSceneHadThem) {
  struct Case {
    std::string* field;
    const char* text;
    bool buttons, labels, titles, loading;  // which groups keep the scene colour
  };
  const std::vector<Case> cases = {
      {&Catalogue::ButtonColor, "#00317", true, false, false, false},
      {&Catalogue::ButtonColor, "", true, false, false, false},
      {&Catalogue::TitleColor, "orange-ish", false, false, true, false},
      {&Catalogue::TitleColor, "#fa811g", false, false, true, false},
      {&Catalogue::ButtonTextColor, "f5f9ff", false, true, false, true},
      {&Catalogue::ButtonTextColor, "#f5f9ff0", false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("colour text \"") + c.text + "\"");
    Restart();
    buttons.clear();
    labels.clear();
    titles.clear();
    Build();
    Catalogue::ButtonColor = saved.button;
    Catalogue::TitleColor = saved.title;
    Catalogue::ButtonTextColor = saved.buttonText;
    *c.field = c.text;
    Show(theme);
    frames(1);
    const Colours now = Now();
    EXPECT_EQ(now.buttons[0], c.buttons ? kSceneColor : kDarkBlue);
    EXPECT_EQ(now.buttons[1], c.buttons ? kSceneColor : kDarkBlue);
    EXPECT_EQ(now.labels[1], c.labels ? kSceneColor : kNearWhite);
    EXPECT_EQ(now.titles[0], c.titles ? kSceneColor : kOrange);
    EXPECT_EQ(now.titles1[1], c.titles ? kSceneColor : kOrange);
    EXPECT_EQ(now.titles1[2], c.titles ? kSceneColor : kOrange);
    EXPECT_EQ(now.loading, c.loading ? kSceneColor : kNearWhite);
  }
}

TEST_F(ThemeTest, ReadsTheColoursWhenItRunsAndRunsOnlyOnce) {
  Build();
  Catalogue::ButtonColor = "#102030";
  Show(theme);
  frames(1);
  EXPECT_EQ(buttons[0]->color(), (engine::Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1.0f}));

  buttons[0]->SetColor(kSceneColor);
  Hide(theme);
  frames(1);
  Show(theme);
  frames(2);
  EXPECT_EQ(buttons[0]->color(), kSceneColor) << "shown again, the theme is not applied again";
}

TEST_F(ThemeTest, WithoutListsFromTheSceneItHasEmptySlotsAndStillColoursLoading) {
  auto* plain = Hidden<ThemeColors>("Plain");
  EXPECT_EQ(plain->buttons.size(), 18u);
  EXPECT_EQ(plain->buttonsText.size(), 18u);
  EXPECT_EQ(plain->Title.size(), 13u);
  EXPECT_TRUE(plain->Title1.empty());
  auto* picture = Object("Picture")->AddComponent<engine::Image>();
  plain->Loading = picture;
  Show(plain);
  frames(1);
  EXPECT_EQ(picture->color(), kNearWhite);

  auto* unsetLoading = Hidden<ThemeColors>("NoLoading");
  Show(unsetLoading);
  frames(1);  // an unset Loading is allowed: nothing to colour, no fault
}

class AddOnListTest : public ContentTest {};

TEST_F(AddOnListTest, NamesALabelOnlyWhenItsSwitchIsExactlyOne) {
  struct Case {
    const char* nameSwitch;
    bool renamed;
  };
  const std::vector<Case> cases = {
      {"1", true}, {"2", false}, {"0", false}, {"", false}, {" 1", false}, {"1 ", false}, {"11", false},
  };
  const std::string savedSwitch = Catalogue::ModName2;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("switch \"") + c.nameSwitch + "\"");
    Catalogue::ModName2 = c.nameSwitch;
    auto* list = Hidden<AddonListNames>("List");
    std::vector<engine::Text*> labels;
    for (int n = 1; n <= 4; ++n) {
      labels.push_back(Object("Name" + std::to_string(n))->AddComponent<engine::Text>());
      labels.back()->SetText("scene text");
    }
    list->Name1 = labels[0];
    list->Name2 = labels[1];
    list->Name3 = labels[2];
    list->Name4 = labels[3];
    Show(list);
    frames(1);
    EXPECT_EQ(labels[0]->text(), "VO VOD");
    EXPECT_EQ(labels[1]->text(), c.renamed ? "Dede Vevuvo Rodaz[UR]" : "scene text");
    EXPECT_EQ(labels[2]->text(), "Zida Ridora Zeviv[IV]");
    EXPECT_EQ(labels[3]->text(), "3V Ororuz Avevu");
  }
  Catalogue::ModName2 = savedSwitch;
}

TEST_F(AddOnListTest, TheNamesAreTheSameInEveryLanguageAndSetOnce) {
  runtime().SetLanguage("ar-EG");
  auto* list = Hidden<AddonListNames>("List");
  auto* label = Object("Name3")->AddComponent<engine::Text>();
  list->Name3 = label;  // the other three left unset: skipped
  Show(list);
  frames(1);
  EXPECT_EQ(label->text(), "Zida Ridora Zeviv[IV]");

  label->SetText("changed");
  Hide(list);
  Show(list);
  frames(2);
  EXPECT_EQ(label->text(), "changed");
}

}  // namespace
}  // namespace content_test
