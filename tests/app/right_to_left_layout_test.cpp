// The right-to-left layout: in Arabic every row under its carrier is
// mirrored, texts that start at the left start at the right and bars fill
// from the right; other
// languages keep the scene's layout; a change of language turns it back.
#include <gtest/gtest.h>

#include <string>

#include "app/RightToLeftLayout.h"
#include "support/runtime_fixture.h"

namespace {

class RightToLeftLayoutTest : public RuntimeFixture {
 protected:
  // A screen with a row of two stars inside a popup that is off, a Back
  // button at the left, two texts, one starting at the left, and a bar
  // that fills from the left beside one that fills from the bottom.
  void BuildScreen() {
    screen = Object("Canvas");
    screen->SetLocalPosition({7, 0, 0});
    auto* popup = Object("Popup", screen);
    popup->SetLocalPosition({40, 10, 0});
    first = Object("Star1", popup);
    first->SetLocalPosition({-160, 20, 0});
    last = Object("Star5", popup);
    last->SetLocalPosition({160, 20, 0});
    popup->SetActive(false);
    back = Object("Back", screen);
    back->SetLocalPosition({-150, -420, 0});
    leftText = Object("Name", screen)->AddComponent<engine::Text>();
    leftText->alignment = engine::Text::Alignment::Left;
    centredText = Object("Title", screen)->AddComponent<engine::Text>();
    bar = Object("Bar", popup)->AddComponent<engine::Image>();
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    column = Object("Column", screen)->AddComponent<engine::Image>();
    column->fillMethod = engine::Image::FillMethod::Vertical;
    column->fillOrigin = engine::Image::FillOrigin::Bottom;
    layout = screen->AddComponent<RightToLeftLayout>();
  }

  static float X(const engine::GameObject* object) { return object->localPosition().x; }

  engine::GameObject* screen = nullptr;
  engine::GameObject* first = nullptr;
  engine::GameObject* last = nullptr;
  engine::GameObject* back = nullptr;
  engine::Text* leftText = nullptr;
  engine::Text* centredText = nullptr;
  engine::Image* bar = nullptr;
  engine::Image* column = nullptr;
  RightToLeftLayout* layout = nullptr;
};

TEST_F(RightToLeftLayoutTest, ArabicMirrorsEveryRowFromTheFirstFrame) {
  runtime().SetLanguage("ar-EG");
  BuildScreen();
  EXPECT_TRUE(layout->mirrored()) << "turned when the screen is created, before it is drawn";
  EXPECT_EQ(X(first), 160) << "the first star is the rightmost";
  EXPECT_EQ(X(last), -160);
  EXPECT_EQ(X(first->parent()), -40) << "objects that are off are turned too";
  EXPECT_EQ(X(back), 150);
  EXPECT_EQ(first->localPosition().y, 20) << "only the horizontal places change";
  EXPECT_EQ(X(screen), 7) << "the carrier itself stays where its parent put it";
  EXPECT_EQ(leftText->alignment, engine::Text::Alignment::Right);
  EXPECT_EQ(centredText->alignment, engine::Text::Alignment::Center);
  EXPECT_EQ(bar->fillOrigin, engine::Image::FillOrigin::Right) << "the bar fills from the right";
  EXPECT_EQ(column->fillOrigin, engine::Image::FillOrigin::Bottom) << "up is up in every language";
}

TEST_F(RightToLeftLayoutTest, LeftToRightLanguagesKeepTheScenesLayout) {
  for (const char* language : {"en", "ru", "es", "pt-BR", "he"}) {
    runtime().SetLanguage(language);
    BuildScreen();
    frames(1);
    EXPECT_FALSE(layout->mirrored()) << language;
    EXPECT_EQ(X(first), -160) << language;
    EXPECT_EQ(X(back), -150) << language;
    EXPECT_EQ(leftText->alignment, engine::Text::Alignment::Left) << language;
    EXPECT_EQ(bar->fillOrigin, engine::Image::FillOrigin::Left) << language;
    engine::Destroy(screen);
    frames(1);
  }
}

TEST_F(RightToLeftLayoutTest, TheLayoutFollowsALanguageChangeOnTheNextFrame) {
  runtime().SetLanguage("en");
  BuildScreen();
  frames(1);
  runtime().SetLanguage("ar");
  frames(1);
  EXPECT_EQ(X(first), 160);
  EXPECT_EQ(leftText->alignment, engine::Text::Alignment::Right);
  EXPECT_EQ(bar->fillOrigin, engine::Image::FillOrigin::Right);
  frames(3);
  EXPECT_EQ(X(first), 160) << "turned once, not again every frame";

  runtime().SetLanguage("ru");
  frames(1);
  EXPECT_FALSE(layout->mirrored());
  EXPECT_EQ(X(first), -160);
  EXPECT_EQ(X(first->parent()), 40);
  EXPECT_EQ(X(back), -150);
  EXPECT_EQ(leftText->alignment, engine::Text::Alignment::Left);
  EXPECT_EQ(bar->fillOrigin, engine::Image::FillOrigin::Left);
}

}  // namespace
