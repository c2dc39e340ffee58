#include "desktop/render/layout.h"

#include <gtest/gtest.h>

#include "support/runtime_fixture.h"

namespace {

using render::Box;

struct ChildCase {
  const char* what;
  Box parent;
  engine::RectTransform rect;
  Box expected;
};

engine::RectTransform Rect(float x, float y, float w, float h, bool stretch = false) {
  engine::RectTransform rect;
  rect.localPosition = {x, y, 0};
  rect.size = {w, h};
  rect.stretch = stretch;
  return rect;
}

TEST(ChildBoxTest, PlacesTheCentreRelativeToTheParentsCentreWithYUp) {
  const Box canvas{0, 0, 540, 960};
  const ChildCase cases[] = {
      {"centred", canvas, Rect(0, 0, 100, 50), {220, 455, 100, 50}},
      {"up is towards the top", canvas, Rect(0, 300, 100, 50), {220, 155, 100, 50}},
      {"down is towards the bottom", canvas, Rect(0, -300, 100, 50), {220, 755, 100, 50}},
      {"right", canvas, Rect(200, 0, 40, 40), {450, 460, 40, 40}},
      {"stretched fills the parent, position and size ignored", {10, 20, 300, 400}, Rect(50, 50, 5, 5, true),
       {10, 20, 300, 400}},
      {"inside an offset parent", {100, 200, 200, 100}, Rect(-50, 25, 20, 10), {140, 220, 20, 10}},
      {"a negative size counts as none", canvas, Rect(0, 0, -10, 30), {270, 465, 0, 30}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Box box = render::ChildBox(c.parent, c.rect);
    EXPECT_DOUBLE_EQ(box.x, c.expected.x);
    EXPECT_DOUBLE_EQ(box.y, c.expected.y);
    EXPECT_DOUBLE_EQ(box.w, c.expected.w);
    EXPECT_DOUBLE_EQ(box.h, c.expected.h);
  }
}

TEST(BoxTest, ContainsItsTopLeftEdgeButNotItsBottomRightEdge) {
  const Box box{10, 20, 30, 40};
  EXPECT_TRUE(box.Contains({10, 20}));
  EXPECT_TRUE(box.Contains({39.9, 59.9}));
  EXPECT_FALSE(box.Contains({40, 30}));
  EXPECT_FALSE(box.Contains({20, 60}));
  EXPECT_FALSE(box.Contains({9.9, 30}));
}

class LayoutOfTest : public EngineFixture {};

TEST_F(LayoutOfTest, WalksFromTheCanvasThroughEveryParent) {
  auto* canvas = Object("Canvas");
  canvas->SetRect(Rect(0, 0, 540, 960, true));
  auto* panel = Object("Panel", canvas);
  panel->SetRect(Rect(0, 200, 400, 300));
  auto* button = Object("Button", panel);
  button->SetRect(Rect(100, -100, 80, 40));

  const Box box = render::LayoutOf(*button);
  // Panel: centre (270, 280); button centre (370, 380).
  EXPECT_DOUBLE_EQ(box.x, 330);
  EXPECT_DOUBLE_EQ(box.y, 360);
  EXPECT_DOUBLE_EQ(box.w, 80);
  EXPECT_DOUBLE_EQ(box.h, 40);
}

}  // namespace
