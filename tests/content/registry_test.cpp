// Scenes and scripts reach the content components by their names in the
// code: every field, class-wide field and operation of the selection, the
// screen binders, the scroller and the install screens is in the registry,
// and the operations reached there do what the code's own do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_fixture.h"
#include "export/SaveSkin.h"

namespace content_test {
namespace {

class ContentRegistryTest : public ContentTest {
 protected:
  const engine::TypeInfo& Type(const std::string& name) {
    const engine::TypeInfo* type = runtime().registry().Find(name);
    if (!type) throw std::runtime_error(name + " is not registered");
    return *type;
  }
};

TEST_F(ContentRegistryTest, EveryFieldAndOperationIsRegisteredUnderItsName) {
  struct Case {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> operations;
  };
  const std::vector<Case> cases = {
      {"SelectMod", {"MOD", "SKIN"},
       {"mod1", "mod2", "mod3", "mod4", "skin1", "skin2", "skin3", "skin4", "skin5"}},
      {"SetGameName", {"Loading", "buttons", "buttonsText", "Title", "Title1"}, {}},
      {"SetSelectModName", {"Name1", "Name2", "Name3", "Name4"}, {}},
      {"SetSplashName", {"Name"}, {}},
      {"SetAbout1", {"AboutMode", "a1", "a2", "a3", "a4"}, {}},
      {"SetAbout2", {"AboutMode"}, {}},
      {"SetAbout3", {"AboutMode"}, {}},
      {"SetScreen", {"one", "one1", "one2", "one3", "two", "two1", "two2", "two3"}, {}},
      {"Select1024", {"a1024", "b1024", "c1024", "d1024"}, {}},
      {"SetSkinImage", {"one", "one1", "one2", "one3", "one4"}, {}},
      {"ScrollImage", {"image", "text"}, {}},
      {"LoadFile", {"loadingImage", "loadingText", "btnText", "btnInstall", "Rat", "grey", "A"},
       {"LoadingFile", "load"}},
      {"LoadFileMC_1", {"loadingImage", "btnText", "btnInstall", "A"}, {"LoadingFile", "load"}},
      {"LoadFileMC_2", {"loadingImage", "loadingText", "btnText", "btnInstall", "Rat", "grey", "A"},
       {"LoadingFile", "load"}},
      {"LoadFileMC_3", {"loadingImage", "loadingText", "btnText", "btnInstall", "Rat", "grey", "A"},
       {"LoadingFile", "load"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo& type = Type(c.type);
    std::vector<std::string> fields;
    for (const auto& field : type.fields) fields.push_back(field.name);
    EXPECT_EQ(fields, c.fields) << "the fields, in declaration order";
    std::vector<std::string> operations;
    for (const auto& operation : type.operations) operations.push_back(operation.name);
    EXPECT_EQ(operations, c.operations);
  }
}

TEST_F(ContentRegistryTest, ClassWideFieldsAreTheCodesOwn) {
  struct IntCase {
    const char* type;
    const char* field;
    int* variable;
  };
  for (const IntCase& c : {IntCase{"SelectMod", "MOD", &SelectMod::MOD}, IntCase{"SelectMod", "SKIN", &SelectMod::SKIN}}) {
    const engine::FieldInfo* field = Type(c.type).FindField(c.field);
    ASSERT_NE(field, nullptr) << c.field;
    EXPECT_TRUE(field->classWide) << c.field;
    field->set(nullptr, engine::FieldValue(3));
    EXPECT_EQ(*c.variable, 3) << c.field;
    *c.variable = 4;
    EXPECT_EQ(field->get(nullptr), engine::FieldValue(4)) << c.field;
  }
  struct BoolCase {
    const char* type;
    bool* variable;
  };
  for (const BoolCase& c : {BoolCase{"LoadFile", &AddonInstallScreen::downloadDone},
                            BoolCase{"LoadFileMC_1", &PlainInstallScreen::downloadDone},
                            BoolCase{"LoadFileMC_2", &CombatBehaviorPackInstallScreen::downloadDone},
                            BoolCase{"LoadFileMC_3", &CombatResourcePackInstallScreen::downloadDone}}) {
    const engine::FieldInfo* field = Type(c.type).FindField("A");
    ASSERT_NE(field, nullptr) << c.type;
    EXPECT_TRUE(field->classWide) << c.type;
    field->set(nullptr, engine::FieldValue(true));
    EXPECT_TRUE(*c.variable) << c.type;
    field->set(nullptr, engine::FieldValue(false));
    EXPECT_FALSE(*c.variable) << c.type;
  }
}

TEST_F(ContentRegistryTest, TheRegisteredSkinOperationsMarkTheSkinPending) {
  SaveSkin::isSkin1 = SaveSkin::isSkin2 = SaveSkin::isSkin3 = SaveSkin::isSkin4 = SaveSkin::isSkin5 = false;
  auto* selection = Object("Selection")->AddComponent<SelectMod>();
  const engine::TypeInfo& type = Type("SelectMod");
  type.FindOperation("skin2")->invoke(selection, {});
  type.FindOperation("skin4")->invoke(selection, {});
  type.FindOperation("mod3")->invoke(selection, {});
  EXPECT_EQ(SelectMod::SKIN, 4);
  EXPECT_EQ(SelectMod::MOD, 3);
  EXPECT_TRUE(SaveSkin::isSkin2);
  EXPECT_TRUE(SaveSkin::isSkin4);
  EXPECT_FALSE(SaveSkin::isSkin1 || SaveSkin::isSkin3 || SaveSkin::isSkin5);
  SaveSkin::isSkin2 = SaveSkin::isSkin4 = false;
}

// The step function reached by its name starts a run of the count, as the
// install button's first press does, on every install screen.
TEST_F(ContentRegistryTest, TheRegisteredStepFunctionRunsTheCount) {
  struct Case {
    const char* type;
    bool* done;
    const char* finalLabel;
  };
  const std::vector<Case> cases = {
      {"LoadFile", &AddonInstallScreen::downloadDone, "Install"},
      {"LoadFileMC_1", &PlainInstallScreen::downloadDone, "INSTALL"},
      {"LoadFileMC_2", &CombatBehaviorPackInstallScreen::downloadDone, "Install"},
      {"LoadFileMC_3", &CombatResourcePackInstallScreen::downloadDone, "Install"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const engine::TypeInfo& type = Type(c.type);
    auto* object = Object(std::string(c.type) + "Screen");
    engine::Component* screen = object->AddComponent(type.create());
    auto* label = Object("Label", object)->AddComponent<engine::Text>();
    label->SetText("Download");
    auto* fill = Object("Fill", object)->AddComponent<engine::Image>();
    fill->SetFillAmount(0);
    type.FindField("btnText")->setComponent(screen, label);
    type.FindField("loadingImage")->setComponent(screen, fill);
    frames(1);

    type.FindOperation("load")->invoke(screen, {});
    advance(4.9);
    EXPECT_EQ(label->text(), "Download");
    EXPECT_FALSE(*c.done);
    advance(0.2);
    EXPECT_EQ(label->text(), c.finalLabel);
    EXPECT_TRUE(*c.done);
    EXPECT_NEAR(fill->fillAmount(), 0.9999993, 1e-7);
  }
}

}  // namespace
}  // namespace content_test
