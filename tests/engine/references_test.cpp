// References to destroyed objects: a component that outlives the objects it
// points to (a root that survives scene loads, or a sibling of a destroyed
// subtree) must find its references unset, never dangling.
#include <gtest/gtest.h>

#include <vector>

#include "support/runtime_fixture.h"

namespace {

class ReferenceHolder : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ReferenceHolder>& type) {
    type.ref("target", &ReferenceHolder::target)
        .ref("label", &ReferenceHolder::label, "Text")
        .refList("items", &ReferenceHolder::items)
        .refList("labels", &ReferenceHolder::labels, "Text");
  }
  engine::GameObject* target = nullptr;
  engine::Text* label = nullptr;
  std::vector<engine::GameObject*> items;
  std::vector<engine::Text*> labels;
};

class References : public EngineFixture {
 protected:
  References() {
    if (!engine::TypeRegistry().Find("ReferenceHolder")) {
      engine::TypeRegistry().Add<ReferenceHolder>("ReferenceHolder");
    }
    holder = Object("Holder")->AddComponent<ReferenceHolder>();
    panel = Object("Panel");
    kept = Object("Kept");
    auto* caption = Object("Caption", panel);
    label = caption->AddComponent<engine::Text>();
    keptLabel = kept->AddComponent<engine::Text>();
    holder->target = panel;
    holder->label = label;
    holder->items = {kept, caption, panel};
    holder->labels = {keptLabel, label};
  }

  ReferenceHolder* holder = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* kept = nullptr;
  engine::Text* label = nullptr;
  engine::Text* keptLabel = nullptr;
};

TEST_F(References, DestroyingASubtreeUnsetsEveryReferenceIntoIt) {
  engine::Destroy(panel);
  frames(1);

  EXPECT_EQ(holder->target, nullptr);
  EXPECT_EQ(holder->label, nullptr);
  EXPECT_EQ(holder->items, (std::vector<engine::GameObject*>{kept, nullptr, nullptr}));
  EXPECT_EQ(holder->labels, (std::vector<engine::Text*>{keptLabel, nullptr}));
}

TEST_F(References, ReferencesToOtherObjectsStay) {
  engine::Destroy(kept);
  frames(1);

  EXPECT_EQ(holder->target, panel);
  EXPECT_EQ(holder->label, label);
  EXPECT_EQ(holder->items, (std::vector<engine::GameObject*>{nullptr, panel->children()[0].get(), panel}));
  EXPECT_EQ(holder->labels, (std::vector<engine::Text*>{nullptr, label}));
}

}  // namespace
