#include "desktop/window/input_mapper.h"

#include <gtest/gtest.h>

#include "support/runtime_fixture.h"

namespace {

using render::Point;

engine::RectTransform Rect(float x, float y, float w, float h) {
  engine::RectTransform rect;
  rect.localPosition = {x, y, 0};
  rect.size = {w, h};
  return rect;
}

// Records the drags it receives.
class DragRecorder : public engine::Component, public engine::DragHandler {
 public:
  void OnBeginDrag(const engine::PointerEventData& event) override { begins.push_back(event); }
  void OnDrag(const engine::PointerEventData& event) override { drags.push_back(event); }
  std::vector<engine::PointerEventData> begins;
  std::vector<engine::PointerEventData> drags;
};

// Counts the frames in which the back key was down.
class BackKeyRecorder : public engine::Component {
 public:
  void Update() override {
    if (engine::input::GetKeyDown(engine::input::Key::Escape)) ++presses;
  }
  int presses = 0;
};

// A canvas with a button at its centre (x 170..370, y 430..530) whose
// binding counts clicks.
class InputMapperTest : public EngineFixture {
 protected:
  InputMapperTest() {
    canvas = Object("Canvas");
    engine::RectTransform full;
    full.stretch = true;
    canvas->SetRect(full);
    canvas->AddComponent<engine::Image>();
    button = AddButton("Button", Rect(0, 0, 200, 100), &clicks);
    keys = Object("Keys")->AddComponent<BackKeyRecorder>();
  }

  engine::GameObject* AddButton(const std::string& name, engine::RectTransform rect, int* counter) {
    auto* object = Object(name, canvas);
    object->SetRect(rect);
    object->AddComponent<engine::Image>();
    object->AddComponent<engine::Button>()->AddBinding({"count", [counter] { ++*counter; }});
    return object;
  }

  window::InputMapper& Mapper() {
    if (!mapper) mapper = std::make_unique<window::InputMapper>(runtime(), sources, [this](const std::string& text) {
      copied = text;
    });
    return *mapper;
  }
  void Tap(Point at) { Tap(at, at); }
  void Tap(Point down, Point up) {
    Mapper().PointerDown(down);
    Mapper().PointerUp(up);
  }

  engine::GameObject* canvas;
  engine::GameObject* button;
  BackKeyRecorder* keys;
  int clicks = 0;
  render::OverlaySources sources;
  std::unique_ptr<window::InputMapper> mapper;
  std::string copied;
};

TEST_F(InputMapperTest, AClickOnAButtonCallsItsBindingsOnce) {
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  Tap({180, 440});
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputMapperTest, ClicksThatDoNothing) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    Point down, up;
  };
  int coverClicks = 0;
  const Case cases[] = {
      {"a tap beside the button", [] {}, {100, 100}, {100, 100}},
      {"released outside the button", [] {}, {270, 480}, {270, 700}},
      {"pressed outside, released on the button", [] {}, {270, 700}, {270, 480}},
      {"an inactive button", [&] { button->SetActive(false); }, {270, 480}, {270, 480}},
      {"a button under an inactive parent", [&] { canvas->SetActive(false); }, {270, 480}, {270, 480}},
      {"a button that is not interactable",
       [&] { button->GetComponent<engine::Button>()->interactable = false; }, {270, 480}, {270, 480}},
      {"a button covered by another graphic",
       [&] {
         auto* cover = Object("Cover", canvas);
         cover->SetRect(Rect(0, 0, 540, 300));
         cover->AddComponent<engine::Image>();
       },
       {270, 480}, {270, 480}},
      {"a button that a covering button takes the tap from",
       [&] { AddButton("Other", Rect(0, 0, 300, 200), &coverClicks); }, {270, 480}, {270, 480}},
      {"a button under the share sheet",
       [&] {
         sources.shareSheet = [] { return render::ShareSheetState{true, "Share", "text"}; };
       },
       {270, 480}, {270, 480}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    canvas->SetActive(true);
    button->SetActive(true);
    button->GetComponent<engine::Button>()->interactable = true;
    sources = {};
    mapper.reset();
    c.arrange();
    clicks = 0;
    Tap(c.down, c.up);
    EXPECT_EQ(clicks, 0);
    if (auto* cover = canvas->FindChild("Cover")) cover->SetActive(false);
    if (auto* other = canvas->FindChild("Other")) other->SetActive(false);
  }
  EXPECT_EQ(coverClicks, 1) << "the covering button took its own tap";
}

TEST_F(InputMapperTest, AButtonDeactivatedWhileHeldIsNotClicked) {
  Mapper().PointerDown({270, 480});
  button->SetActive(false);
  Mapper().PointerUp({270, 480});
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputMapperTest, TheHeldButtonIsPressedWhileThePointerIsOverIt) {
  Mapper().PointerDown({270, 480});
  EXPECT_EQ(Mapper().pressed().button, button);
  Mapper().PointerMove({270, 700});
  EXPECT_EQ(Mapper().pressed().button, nullptr);
  Mapper().PointerMove({275, 485});
  EXPECT_EQ(Mapper().pressed().button, button);
  Mapper().PointerCancel();
  EXPECT_EQ(Mapper().pressed().button, nullptr);
  Mapper().PointerUp({275, 485});
  EXPECT_EQ(clicks, 0) << "a cancelled press clicks nothing";
}

TEST_F(InputMapperTest, ADragGoesToTheDragHandlerInCanvasUnitsWithYUpAndClicksNothing) {
  auto* scroller = Object("Scroller", canvas);
  scroller->SetRect(Rect(0, 0, 540, 960));
  auto* recorder = scroller->AddComponent<DragRecorder>();
  // The button inside the scrolled area, as on a scrolling page.
  auto* inside = Object("Inside", scroller);
  inside->SetRect(Rect(0, 0, 200, 100));
  inside->AddComponent<engine::Image>();
  int insideClicks = 0;
  inside->AddComponent<engine::Button>()->AddBinding({"count", [&] { ++insideClicks; }});

  Mapper().PointerDown({270, 480});
  Mapper().PointerMove({272, 476});  // under the threshold: still a press
  EXPECT_TRUE(recorder->begins.empty());
  Mapper().PointerMove({270, 460});  // 20 units up the screen
  ASSERT_EQ(recorder->begins.size(), 1u);
  EXPECT_FLOAT_EQ(recorder->begins[0].delta.y, 20);
  EXPECT_FLOAT_EQ(recorder->begins[0].position.y, 960 - 460);
  Mapper().PointerMove({280, 490});
  ASSERT_EQ(recorder->drags.size(), 1u);
  EXPECT_FLOAT_EQ(recorder->drags[0].delta.x, 10);
  EXPECT_FLOAT_EQ(recorder->drags[0].delta.y, -30);
  Mapper().PointerUp({280, 490});
  EXPECT_EQ(insideClicks, 0);
  EXPECT_EQ(Mapper().pressed().button, nullptr);
}

TEST_F(InputMapperTest, EscapeIsTheBackKeyOfTheNextFrame) {
  frames(1);
  Mapper().BackKey();
  EXPECT_EQ(keys->presses, 0);
  frames(1);
  EXPECT_EQ(keys->presses, 1);
  frames(1);
  EXPECT_EQ(keys->presses, 1) << "down in one frame only";
}

TEST_F(InputMapperTest, EscapeClosesTheShareSheetInsteadOfReachingTheApp) {
  bool shown = true;
  sources.shareSheet = [&] { return render::ShareSheetState{shown, "Share", "text"}; };
  sources.dismissShareSheet = [&] { shown = false; };
  frames(1);
  Mapper().BackKey();
  frames(1);
  EXPECT_FALSE(shown);
  EXPECT_EQ(keys->presses, 0);
}

TEST_F(InputMapperTest, TheShareSheetsCopyButtonPutsTheTextOnTheClipboard) {
  bool shown = true;
  sources.shareSheet = [&] { return render::ShareSheetState{shown, "Share", "the store address"}; };
  sources.dismissShareSheet = [&] { shown = false; };
  const auto scene = render::ComposeOverlays(sources);
  for (const auto& overlay : scene.buttons) {
    if (overlay.action == render::OverlayAction::ShareCopy) {
      Mapper().PointerDown(overlay.box.Centre());
      EXPECT_EQ(Mapper().pressed().overlay, render::OverlayAction::ShareCopy);
      Mapper().PointerUp(overlay.box.Centre());
    }
  }
  EXPECT_EQ(copied, "the store address");
  EXPECT_FALSE(shown);
  EXPECT_EQ(clicks, 0);
}

TEST_F(InputMapperTest, AnObjectDestroyedWhileHeldIsLetGo) {
  Mapper().PointerDown({270, 480});
  engine::Destroy(button);
  frames(1);
  EXPECT_EQ(Mapper().pressed().button, nullptr);
  Mapper().PointerUp({270, 480});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
