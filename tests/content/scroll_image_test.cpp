// The image scroller: fixed steps per drag event, the picture's bounds
// tested before each move, and the accompanying image moving along.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ScrollImage.h"
#include "content_fixture.h"

namespace content_test {
namespace {

class ScrollImageTest : public ContentTest {
 protected:
  void SetUp() override {
    area = Object("Area");
    scroller = area->AddComponent<ScrollImage>();
    picture = Object("Picture", area)->AddComponent<engine::RawImage>();
    hint = Object("Hint", area)->AddComponent<engine::Image>();
    scroller->image = picture;
    scroller->text = hint;
    picture->gameObject()->SetLocalPosition({12, 0, 3});
    hint->gameObject()->SetLocalPosition({-5, 40, 1});
  }

  // Drags with the given vertical movements, one drag event each, through
  // the runtime as the pointer input would.
  void DragBy(const std::vector<float>& moves) {
    runtime().BeginDrag(area, {{0, 0}, {0, 0}});
    for (float dy : moves) runtime().Drag(area, {{0, 0}, {3, dy}});
  }
  static std::vector<float> Repeat(float dy, int times) { return std::vector<float>(times, dy); }
  float PictureY() const { return picture->gameObject()->localPosition().y; }
  float HintY() const { return hint->gameObject()->localPosition().y; }

  engine::GameObject* area = nullptr;
  ScrollImage* scroller = nullptr;
  engine::RawImage* picture = nullptr;
  engine::Image* hint = nullptr;
};

TEST_F(ScrollImageTest, StepsAndBoundsFromTheStart) {
  struct Case {
    const char* what;
    float startY;
    std::vector<float> moves;
    float pictureY;
    float hintMoved;
  };
  const std::vector<Case> cases = {
      {"43 drags up reach 301", 0, Repeat(1, 43), 301, 860},
      {"further drags up do nothing", 0, Repeat(25, 60), 301, 860},
      {"36 drags down reach -252", 0, Repeat(-1, 36), -252, -720},
      {"further drags down do nothing", 0, Repeat(-40, 50), -252, -720},
      {"a horizontal drag counts as down", 0, {0}, -7, -20},
      {"from 301 a drag down moves", 301, {-2}, 294, -20},
      {"from 301 a drag up does nothing", 301, {2}, 301, 0},
      {"from 299 a drag up passes the bound", 299, {1}, 306, 20},
      {"from 300 a drag up does nothing", 300, {1}, 300, 0},
      {"from -250 a drag down does nothing", -250, {-1}, -250, 0},
      {"from -249 a drag down passes the bound", -249, {-1}, -256, -20},
      {"from -252 a drag up moves", -252, {0.5f}, -245, 20},
      {"the step does not depend on the distance", 0, {0.01f, 500, -0.01f, -500}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture->gameObject()->SetLocalPosition({12, c.startY, 3});
    hint->gameObject()->SetLocalPosition({-5, 40, 1});
    DragBy(c.moves);
    EXPECT_FLOAT_EQ(PictureY(), c.pictureY);
    EXPECT_FLOAT_EQ(HintY(), 40 + c.hintMoved);
    EXPECT_FLOAT_EQ(picture->gameObject()->localPosition().x, 12);
    EXPECT_FLOAT_EQ(picture->gameObject()->localPosition().z, 3);
    EXPECT_FLOAT_EQ(hint->gameObject()->localPosition().x, -5);
    EXPECT_FLOAT_EQ(hint->gameObject()->localPosition().z, 1);
  }
}

TEST_F(ScrollImageTest, BeginningADragMovesNothing) {
  runtime().BeginDrag(area, {{0, 200}, {0, 50}});
  EXPECT_FLOAT_EQ(PictureY(), 0);
  EXPECT_FLOAT_EQ(HintY(), 40);
}

TEST_F(ScrollImageTest, WithoutItsPicturesItIgnoresDrags) {
  scroller->text = nullptr;
  DragBy({1, 1, -1});
  EXPECT_FLOAT_EQ(PictureY(), 7) << "the picture moves alone";
  scroller->image = nullptr;
  DragBy({1});
  EXPECT_FLOAT_EQ(PictureY(), 7);
}

}  // namespace
}  // namespace content_test
