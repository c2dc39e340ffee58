// Screens rendered by the same code as the window and compared with stored
// pictures: a small card screen of our own in English, Russian and Arabic
// (laid out right to left in Arabic, as the app's screens are), the consent
// form and a full-screen ad over it, and the app's own skin preview. Set
// ADDONS_UPDATE_GOLDENS=1 to write the stored pictures afresh after a
// deliberate change of the drawing (and look at them before keeping them).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/register_types.h"
#include "desktop/host/host.h"
#include "desktop/host/standins.h"
#include "content/SelectMod.h"
#include "export/AddonExporter.h"
#include "desktop/render/screenshot.h"
#include "render/golden.h"
#include "render/pixels.h"
#include "render/test_skin.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(ADDONS_SOURCE_DIR) / "tests/render";

class GoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("golden_test_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder / "assets/pictures");
    fs::create_directories(folder / "assets/skins");
    // A picture painted here, so that the stored screens depend on nothing
    // outside the test.
    render_test::WritePicture((folder / "assets/pictures/banner.png").string(), 240, 100, [](cairo_t* cr) {
      cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, 100);
      cairo_pattern_add_color_stop_rgb(sky, 0, 0.35, 0.65, 0.95);
      cairo_pattern_add_color_stop_rgb(sky, 1, 0.75, 0.9, 1.0);
      cairo_set_source(cr, sky);
      cairo_paint(cr);
      cairo_pattern_destroy(sky);
      cairo_set_source_rgb(cr, 0.36, 0.62, 0.2);
      cairo_rectangle(cr, 0, 70, 240, 30);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.55, 0.55, 0.58);
      for (int x : {60, 100, 140}) {
        cairo_rectangle(cr, x, 30, 30, 40);
        cairo_fill(cr);
      }
    });
    render_test::WriteTestSkin((folder / "assets/skins/test_skin.png").string(), false, true);
  }
  void TearDown() override { fs::remove_all(folder); }

  std::unique_ptr<desktop::Host> MakeHost(const std::string& language) {
    return MakeHost(language, folder / "assets", kSource / "scenes");
  }

  // The app itself, with its own scenes and pictures, on the home panel
  // (consent settled before, so that no form waits for an answer).
  std::unique_ptr<desktop::Host> MakeAppHost(const std::string& language) {
    // The app keeps its state in class-wide values for the life of the
    // process; each host here starts from a fresh process's values.
    app::RegisterTypes(engine::TypeRegistry());
    engine::TypeRegistry().ResetClassWideValues();
    const fs::path project(ADDONS_SOURCE_DIR);
    desktop::Settings settings;
    settings.consent.formRequired = false;
    auto host = MakeHost(language, project / "assets", project / "scenes", settings);
    for (int frame = 0; frame < 6000 && !Active(*host, "Canvas/s2"); ++frame) host->runtime().Advance(0.01);
    EXPECT_TRUE(Active(*host, "Canvas/s2")) << "the app did not reach its home panel";
    return host;
  }

  static bool Active(desktop::Host& host, const std::string& path) {
    engine::GameObject* object = host.runtime().FindByPath(path);
    return object && object->activeSelf();
  }

  std::unique_ptr<desktop::Host> MakeHost(const std::string& language, const fs::path& assets, const fs::path& scenes,
                                          desktop::Settings settings = {}) {
    desktop::HostOptions options;
    options.settings = std::move(settings);
    options.assetsDir = assets.string();
    options.scenesDir = scenes.string();
    options.dataDir = (folder / "data").string();
    options.picturesDir = (folder / "gallery").string();
    options.language = language;
    options.launchPrograms = false;
    options.game = game;
    auto host = std::make_unique<desktop::Host>(std::move(options));
    host->Start();
    host->runtime().Advance(0.05);
    return host;
  }

  void ExpectLooksLike(desktop::Host& host, const std::string& name) {
    render::SurfacePtr frame = render::RenderFrame(host);
    render_test::ExpectLooksLikeGolden(frame.get(), name);
  }

  fs::path folder;
  // The game's folder the host installs into; none: there is none.
  std::optional<packages::GameFolderSearch> game;
};

TEST_F(GoldenTest, TheCardScreenInEnglish) {
  auto host = MakeHost("en");
  ExpectLooksLike(*host, "card_en");
}

TEST_F(GoldenTest, TheCardScreenInRussian) {
  auto host = MakeHost("ru");
  ExpectLooksLike(*host, "card_ru");
}

TEST_F(GoldenTest, TheCardScreenInArabicReadsRightToLeft) {
  auto host = MakeHost("ar");
  ExpectLooksLike(*host, "card_ar");
}

// The preview of the fifth skin over its page: the big figure alone, with
// nothing of the page around it.
class SkinPreviewGoldenTest : public GoldenTest {
 protected:
  void ExpectThePreviewLooksLike(const std::string& language) {
    auto host = MakeAppHost(language);
    auto& runtime = host->runtime();
    runtime.FindByPath("SelectMod")->GetComponent<SelectMod>()->skin5();
    runtime.FindByPath("Canvas/s2")->SetActive(false);
    runtime.FindByPath("Canvas/s8")->SetActive(true);
    runtime.Advance(0.1);
    runtime.FindByPath("Canvas/s13")->SetActive(true);
    runtime.Advance(0.1);
    ExpectLooksLike(*host, "skin_preview_" + language);
  }
};

TEST_F(SkinPreviewGoldenTest, InEnglish) { ExpectThePreviewLooksLike("en"); }

TEST_F(SkinPreviewGoldenTest, InArabic) { ExpectThePreviewLooksLike("ar"); }

// The card after Install on the download's panel: add-on 4's two packs
// with their icons, kinds and versions, the next step and "Open
// Minecraft", in the text size of the rest of the screen; mirrored in
// Arabic.
class HandOffCardGoldenTest : public GoldenTest {
 protected:
  void ExpectTheCardLooksLike(const std::string& language) {
    game = packages::GameFolderSearch{};
    game->named = (folder / "com.mojang").string();
    fs::create_directories(folder / "com.mojang");
    auto host = MakeAppHost(language);
    auto& runtime = host->runtime();
    // The launcher is installed, for "Open Minecraft".
    fs::create_directories(folder / "bin");
    std::ofstream(folder / "bin/mcpelauncher-ui-qt") << "#!/bin/sh\n";
    fs::permissions(folder / "bin/mcpelauncher-ui-qt", fs::perms::owner_all);
    host->standIns().gameLink().settings().programs.path = {(folder / "bin").string()};
    host->standIns().gameLink().settings().programs.flatpakInstallations = {};
    SelectMod::MOD = 4;
    runtime.FindByPath("Canvas/s2")->SetActive(false);
    runtime.FindByPath("Canvas/s11")->SetActive(true);
    runtime.Advance(0.1);
    runtime.FindByPath("Canvas/s11/Install")->GetComponent<AddonExporter>()->OpenFile1();
    runtime.Advance(0.1);
    ASSERT_TRUE(Active(*host, "Canvas/s11/HandOff/Card"));
    ExpectLooksLike(*host, "handoff_card_" + language);
    SelectMod::MOD = 0;
  }
};

TEST_F(HandOffCardGoldenTest, InEnglish) { ExpectTheCardLooksLike("en"); }

TEST_F(HandOffCardGoldenTest, InArabic) { ExpectTheCardLooksLike("ar"); }

TEST_F(GoldenTest, TheConsentFormOverTheScreen) {
  auto host = MakeHost("en");
  auto& consent = host->standIns().consent();
  consent.settings().formRequired = true;
  consent::RequestParameters request;
  request.debugSettings.geography = consent::DebugGeography::EEA;
  consent.Update(request, [](const consent::FormError*) {});
  host->runtime().Advance(0.05);
  consent.LoadAndShowConsentFormIfRequired([](const consent::FormError*) {});
  host->runtime().Advance(0.05);
  ASSERT_TRUE(consent.formShown());
  ExpectLooksLike(*host, "consent_form");
}

TEST_F(GoldenTest, AnInterstitialWithItsCountdownOverTheScreen) {
  auto host = MakeHost("en");
  auto& ads = host->standIns().ads();
  ads.Init("key", {ads::AdFormat::Interstitial, ads::AdFormat::Banner});
  host->runtime().Advance(2);
  ads.LoadInterstitial();
  host->runtime().Advance(1);
  ASSERT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  host->runtime().Advance(2);
  ASSERT_EQ(ads.shown(), standins::AdStandin::Shown::Interstitial);
  ExpectLooksLike(*host, "interstitial");
}

}  // namespace
