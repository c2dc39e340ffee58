#include "desktop/render/hit_test.h"

#include <gtest/gtest.h>

#include "desktop/render/covering.h"

#include "support/runtime_fixture.h"

namespace {

engine::RectTransform Rect(float x, float y, float w, float h) {
  engine::RectTransform rect;
  rect.localPosition = {x, y, 0};
  rect.size = {w, h};
  return rect;
}

class DragProbe : public engine::Component, public engine::DragHandler {
 public:
  void OnBeginDrag(const engine::PointerEventData&) override {}
  void OnDrag(const engine::PointerEventData&) override {}
};

// A canvas with a button at its centre (200 x 100), to which each case adds
// what it needs.
class HitTestTest : public EngineFixture {
 protected:
  HitTestTest() {
    canvas = Object("Canvas");
    engine::RectTransform full;
    full.stretch = true;
    canvas->SetRect(full);
    canvas->AddComponent<engine::Image>();
    button = Object("Button", canvas);
    button->SetRect(Rect(0, 0, 200, 100));
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
  }
  render::Hit At(double x, double y) { return render::HitTest(runtime().roots(), {x, y}); }
  const engine::GameObject* OverTheButton() { return render::DrawnOver(runtime().roots(), *button); }

  engine::GameObject* canvas;
  engine::GameObject* button;
};

TEST_F(HitTestTest, ATapOnTheButtonReachesIt) {
  const render::Hit hit = At(270, 480);
  EXPECT_EQ(hit.target, button);
  EXPECT_EQ(hit.buttonObject, button);
  EXPECT_EQ(hit.button, button->GetComponent<engine::Button>());
}

TEST_F(HitTestTest, ATapBesideTheButtonReachesTheBackgroundOnly) {
  const render::Hit hit = At(20, 20);
  EXPECT_EQ(hit.target, canvas);
  EXPECT_EQ(hit.button, nullptr);
}

TEST_F(HitTestTest, ALabelInsideTheButtonPassesTheTapToIt) {
  auto* label = Object("Label", button);
  label->SetRect(Rect(0, 0, 180, 80));
  label->AddComponent<engine::Text>();
  const render::Hit hit = At(270, 480);
  EXPECT_EQ(hit.target, label);
  EXPECT_EQ(hit.buttonObject, button);
}

TEST_F(HitTestTest, AGraphicDrawnOverTheButtonTakesTheTapUnlessItLetsTapsThrough) {
  auto* cover = Object("Cover", canvas);
  cover->SetRect(Rect(0, 0, 540, 300));
  auto* image = cover->AddComponent<engine::Image>();
  EXPECT_EQ(At(270, 480).target, cover);
  EXPECT_EQ(At(270, 480).button, nullptr);

  image->raycastTarget = false;
  EXPECT_EQ(At(270, 480).buttonObject, button);
}

TEST_F(HitTestTest, AnInactiveButtonOrOneUnderAnInactiveParentIsNotThere) {
  button->SetActive(false);
  EXPECT_EQ(At(270, 480).button, nullptr);
  button->SetActive(true);
  canvas->SetActive(false);
  EXPECT_EQ(At(270, 480).target, nullptr);
}

TEST_F(HitTestTest, AnObjectWithoutGraphicTakesNoTap) {
  auto* bare = Object("Bare", canvas);
  bare->SetRect(Rect(0, 0, 540, 300));
  bare->AddComponent<engine::Button>();
  EXPECT_EQ(At(270, 480).buttonObject, button);
}

TEST_F(HitTestTest, ADragGoesToTheNearestParentWithADragHandler) {
  auto* scroller = Object("Scroller", canvas);
  scroller->SetRect(Rect(0, 300, 400, 200));
  scroller->AddComponent<DragProbe>();
  auto* picture = Object("Picture", scroller);
  picture->SetRect(Rect(0, 0, 400, 200));
  picture->AddComponent<engine::RawImage>();

  const render::Hit hit = At(270, 180);
  EXPECT_EQ(hit.target, picture);
  EXPECT_EQ(hit.dragObject, scroller);
  EXPECT_EQ(hit.button, nullptr);
  EXPECT_EQ(At(270, 480).dragObject, nullptr);
}

// What is drawn over the button: later graphics that overlap its box with
// some opacity, outside the button itself; the canvas's background, drawn
// before it, never counts.
TEST_F(HitTestTest, WhatIsPaintedOverTheButtonCoversIt) {
  struct Case {
    const char* what;
    engine::RectTransform rect;
    float alpha;
    bool text;  // a text in place of an image
    bool covers;
  };
  const Case cases[] = {
      {"an image over a corner", Rect(100, 50, 40, 40), 1, false, true},
      {"a faint image over it", Rect(0, 0, 50, 50), 0.1f, false, true},
      {"a wholly transparent one", Rect(0, 0, 50, 50), 0, false, false},
      {"an image beside it, edges touching", Rect(150, 0, 100, 100), 1, false, false},
      {"a text over it", Rect(0, 0, 50, 50), 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* over = Object("Over", canvas);
    over->SetRect(c.rect);
    if (c.text) {
      over->AddComponent<engine::Text>()->SetText("Close");
    } else {
      over->AddComponent<engine::Image>()->SetColor({1, 1, 1, c.alpha});
    }
    EXPECT_EQ(OverTheButton(), c.covers ? over : nullptr);
    over->SetActive(false);
  }
}

TEST_F(HitTestTest, ItsOwnChildrenAndAnEmptyFillDoNotCoverTheButton) {
  auto* label = Object("Label", button);
  label->SetRect(Rect(0, 0, 50, 50));
  label->AddComponent<engine::Image>();
  auto* bar = Object("Bar", canvas);
  bar->SetRect(Rect(0, 0, 200, 100));
  auto* fill = bar->AddComponent<engine::Image>();
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillOrigin = engine::Image::FillOrigin::Right;
  fill->SetFillAmount(0);
  EXPECT_EQ(OverTheButton(), nullptr);
  fill->SetFillAmount(0.2f);
  EXPECT_EQ(OverTheButton(), bar) << "the filled part lies over the right end";
}

}  // namespace
