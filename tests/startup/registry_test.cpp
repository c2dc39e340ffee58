// Scenes and scripts reach the start-up components by their names in the
// code: every field, class-wide field and operation is in the registry,
// and a class-wide field read or poked there is the one the code uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_scene_fixture.h"

namespace startup_test {
namespace {

class StartupRegistryTest : public MainSceneTest {};

TEST_F(StartupRegistryTest, EveryFieldAndOperationIsRegisteredUnderItsName) {
  struct Case {
    const char* type;
    std::vector<std::string> fields;
    std::vector<std::string> operations;
  };
  const std::vector<Case> cases = {
      {"Controller",
       {"ads", "saveskin", "LoadingText", "_ISController", "backAds", "loadingImage", "loadingImageText",
        "btnInstall", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11", "s12", "s13", "s14",
        "toast", "toasts", "interIsShow", "isDown", "LoadA"},
       {"Initialize", "InitializeWithoutAds", "StartLoading", "NotAd", "LoadScene", "BackSkin",
        "OnInterstitialClosed", "OnInterstitialShowFailed", "OnAdInitializedTrigger", "start2scene",
        "onRewardedVideoFinished", "OnRewardedShowFailed", "isSkinFalse", "onRewardedVideoClosed", "LoadingFile",
        "loadFile", "Toast",
        "Splash1", "loadScene", "load", "e"}},
      {"Bootstrapper",
       {"_controller", "_gdprService"},
       {"InitializeController", "StartLoadingBar", "SubscribeSecondaryServices", "SubscribeGameLoadTriggers",
        "StartWithoutAds"}},
      {"Splash", {"SceneNumber"}, {"Splash1"}},
      {"Splash1", {"SceneNumber1"}, {"Splash2"}},
      {"load_notad", {}, {"LoadScene", "Exit"}},
      {"backAndroid1",
       {"NumberScene", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9", "s10", "s11", "s12", "s13", "s14", "overlays"},
       {"NotAd"}},
  };
  for (const auto& c : cases) {
    const engine::TypeInfo* type = runtime().registry().Find(c.type);
    ASSERT_NE(type, nullptr) << c.type;
    EXPECT_EQ(type->fields.size(), c.fields.size()) << c.type << ": no field beyond the listed ones";
    EXPECT_EQ(type->operations.size(), c.operations.size()) << c.type;
    for (const auto& field : c.fields) EXPECT_NE(type->FindField(field), nullptr) << c.type << "." << field;
    for (const auto& operation : c.operations)
      EXPECT_NE(type->FindOperation(operation), nullptr) << c.type << "." << operation;
  }
}

TEST_F(StartupRegistryTest, ClassWideFieldsAreTheCodesOwn) {
  struct Case {
    const char* type;
    const char* field;
    int* variable;
  };
  const std::vector<Case> cases = {
      {"Splash", "SceneNumber", &Splash::SceneNumber},
      {"Splash1", "SceneNumber1", &SecondSplash::SceneNumber1},
  };
  for (const auto& c : cases) {
    const engine::FieldInfo* field = runtime().registry().Find(c.type)->FindField(c.field);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->classWide);
    field->set(nullptr, engine::FieldValue(7));
    EXPECT_EQ(*c.variable, 7) << c.type << "." << c.field;
    EXPECT_EQ(std::get<int>(field->get(nullptr)), 7);
  }
  const engine::TypeInfo* controllerType = runtime().registry().Find("Controller");
  for (auto [name, variable] : {std::pair{"interIsShow", &Controller::interIsShow},
                                std::pair{"isDown", &Controller::isDown}, std::pair{"LoadA", &Controller::LoadA}}) {
    const engine::FieldInfo* field = controllerType->FindField(name);
    ASSERT_NE(field, nullptr);
    field->set(nullptr, engine::FieldValue(true));
    EXPECT_TRUE(*variable) << name;
    field->set(nullptr, engine::FieldValue(false));
    EXPECT_FALSE(*variable) << name;
  }
}

}  // namespace
}  // namespace startup_test
