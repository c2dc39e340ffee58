// The skin exporter: the six save runs, the toast that reports the real
// outcome, the interstitial alternation shared with the panel switches, and
// the copy-only export.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdController.h"
#include "content/Catalogue.h"
#include "export/ToastQueue.h"
#include "export_fixture.h"
#include "startup/Controller.h"
#include "support/fake_ad_sdk.h"
#include "support/skin_png.h"

namespace {

using export_test::ExportFixture;
using export_test::FilesIn;
using export_test::ReadFile;

const std::string& SkinName(int skin) {
  const std::string* names[] = {&Catalogue::Skin1, &Catalogue::Skin2, &Catalogue::Skin3,
                                &Catalogue::Skin4, &Catalogue::Skin5, &Catalogue::Skin6};
  return *names[skin - 1];
}

constexpr const char* kAlbum = "Skins Minecraft";

class SaveSkinTest : public ExportFixture {
 protected:
  void SetUp() override {
    for (int skin = 1; skin <= 6; ++skin) {
      skins[skin] = support::SkinPng(64, skin == 4 ? 32 : 64, 10 + skin);
      PutAsset(SkinName(skin), skins[skin]);
    }
    panel = Object("Panel");
    adController = Object("ISController")->AddComponent<AdController>();
    controller = Object("Controller")->AddComponent<Controller>();
    controller->_adController = adController;
    controller->s1 = panel;
    toast = Object("Toast")->AddComponent<engine::Text>();
    toast->gameObject()->SetActive(false);
    toasts = Object("Toasts")->AddComponent<ToastQueue>();
    toasts->_adController = adController;
    exporter = Object("SaveSkin")->AddComponent<SaveSkin>();
    exporter->toast = toast;
    exporter->toasts = toasts;
    exporter->_adController = adController;
    exporter->_Controller = controller;
    frames(1);
  }

  void DirectSave(int skin) {
    switch (skin) {
      case 1: exporter->SaveSkinToGallery1(); break;
      case 2: exporter->SaveSkinToGallery2(); break;
      case 3: exporter->SaveSkinToGallery3(); break;
      case 4: exporter->SaveSkinToGallery4(); break;
      case 5: exporter->SaveSkinToGallery5(); break;
      default: exporter->SaveSkinToGallery6(); break;
    }
  }

  // The log lines without the ad controller's own.
  std::vector<std::string> exportLog() const {
    std::vector<std::string> out;
    for (auto& line : logLines())
      if (line != "info Show Interstitial") out.push_back(line);
    return out;
  }

  bool toastShown() const { return toast->gameObject()->activeSelf(); }
  double now() { return static_cast<double>(runtime().timeMicros()) / 1e6; }

  fakes::FakeAdSdk adSdk;
  std::string skins[7];
  engine::GameObject* panel = nullptr;
  AdController* adController = nullptr;
  Controller* controller = nullptr;
  engine::Text* toast = nullptr;
  ToastQueue* toasts = nullptr;
  SaveSkin* exporter = nullptr;
};

TEST_F(SaveSkinTest, EachSkinLandsInTheAlbumUnderItsFileNameByteForByte) {
  for (int skin = 1; skin <= 6; ++skin) {
    DirectSave(skin);
    Settle();
  }
  ASSERT_EQ(gallery.calls().size(), 6u);
  for (int skin = 1; skin <= 6; ++skin) {
    const auto& call = gallery.calls()[skin - 1];
    EXPECT_EQ(call.album, kAlbum) << skin;
    EXPECT_EQ(call.fileName, SkinName(skin)) << skin;
    EXPECT_EQ(std::string(call.bytes.begin(), call.bytes.end()), skins[skin]) << skin;
  }
  EXPECT_EQ(gallery.calls()[5].fileName, ".png") << "the sixth skin is stored under the bare extension";
}

struct OutcomeCase {
  const char* name;
  int skin;
  bool assetPresent;
  gallery::SaveResult answer;
  bool galleryCalled;
  // The log lines after the request's own error line, if the read failed.
  std::vector<std::string> log;
  const char* toast;
};
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class SaveSkinOutcomeTest : public SaveSkinTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(SaveSkinOutcomeTest, LogsAndToastFollowTheRealOutcome) {
  const OutcomeCase& c = GetParam();
  if (!c.assetPresent) std::filesystem::remove(assetsDir() / SkinName(c.skin));
  gallery.answer = c.answer;

  DirectSave(c.skin);
  Settle();

  EXPECT_EQ(gallery.calls().size(), c.galleryCalled ? 1u : 0u);
  std::vector<std::string> log = exportLog();
  if (!c.assetPresent) {
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().rfind("info ", 0), 0u) << log.front();
    EXPECT_NE(log.front().find(SkinName(c.skin)), std::string::npos) << "the request's error names the file";
    log.erase(log.begin());
  }
  EXPECT_EQ(log, c.log);
  EXPECT_TRUE(toastShown());
  EXPECT_EQ(toast->text(), c.toast);
}

const std::vector<std::string> kNone;
const gallery::SaveResult kSaved = gallery::SaveResult::Saved;
const gallery::SaveResult kRefused = gallery::SaveResult::PermissionDenied;
const gallery::SaveResult kNotStored = gallery::SaveResult::Failed;

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SaveSkinOutcomeTest,
    ::testing::Values(
        OutcomeCase{"Skin1Saved", 1, true, kSaved, true, kNone, "Saved to Gallery"},
        OutcomeCase{"Skin2Saved", 2, true, kSaved, true, {"info SKIN DOWNLOAD"}, "Saved to Gallery"},
        OutcomeCase{"Skin3Saved", 3, true, kSaved, true, kNone, "Saved to Gallery"},
        OutcomeCase{"Skin4Saved", 4, true, kSaved, true, kNone, "Saved to Gallery"},
        OutcomeCase{"Skin5Saved", 5, true, kSaved, true, kNone, "Saved to Gallery"},
        OutcomeCase{"Skin6Saved", 6, true, kSaved, true, kNone, "Saved to Gallery"},
        OutcomeCase{"Skin2Refused", 2, true, kRefused, true, {"info SKIN DOWNLOAD"}, "Could not save to Gallery"},
        OutcomeCase{"Skin1Refused", 1, true, kRefused, true, kNone, "Could not save to Gallery"},
        OutcomeCase{"Skin5NotStored", 5, true, kNotStored, true, kNone, "Could not save to Gallery"},
        OutcomeCase{"Skin2Missing", 2, false, kSaved, false, {"info SKIN NOT DOWNLOAD"}, "Could not save to Gallery"},
        OutcomeCase{"Skin3Missing", 3, false, kSaved, false, kNone, "Could not save to Gallery"},
        OutcomeCase{"Skin6Missing", 6, false, kSaved, false, kNone, "Could not save to Gallery"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SaveSkinTest, ABrokenOffReadSavesNothingAndSaysSo) {
  engine::FileFaults faults;
  faults.readBreaksAfter[(assetsDir() / SkinName(2)).string()] = 50;
  runtime().SetFileFaults(faults);
  DirectSave(2);
  Settle();

  EXPECT_TRUE(gallery.calls().empty()) << "a truncated picture is never stored";
  const auto log = exportLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "info SKIN NOT DOWNLOAD");
  EXPECT_EQ(toast->text(), "Could not save to Gallery");
}

// What reaches the gallery must be a skin the game takes: a picture cut
// short, of another size, or no picture at all is refused before the save.
TEST_F(SaveSkinTest, APictureThatIsNoSkinIsNeverSaved) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* reason;
  };
  const std::string whole = support::SkinPng(64, 64, 3);
  const std::vector<Case> cases = {
      {"cut short", whole.substr(0, whole.size() / 2), "not a whole PNG picture"},
      {"header only", whole.substr(0, 40), "not a whole PNG picture"},
      {"not a picture", export_test::PackageBytes(500, 1), "not a whole PNG picture"},
      {"empty", "", "not a whole PNG picture"},
      {"wrong size", support::SkinPng(32, 32, 3), "the picture is 32x32, not 64x64 or 64x32"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PutAsset(SkinName(2), c.bytes);
    const std::size_t before = exportLog().size();
    DirectSave(2);
    Settle();

    EXPECT_TRUE(gallery.calls().empty());
    const std::vector<std::string> all = exportLog();
    const std::vector<std::string> log(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2].rfind("error SaveSkin: " + SkinName(2) + " is not saved: ", 0), 0u) << log[0];
    EXPECT_NE(log[log.size() - 2].find(c.reason), std::string::npos) << log[log.size() - 2];
    EXPECT_EQ(log.back(), "info SKIN NOT DOWNLOAD");
    EXPECT_EQ(toast->text(), "Could not save to Gallery");
    advance(2.5);
  }
}

// Catalogue names can be set by scenes and scripts; one that leaves its
// folder reads nothing and saves nothing.
TEST_F(SaveSkinTest, ASkinNameThatLeavesItsFolderIsRefused) {
  struct Restore {
    std::string kept = Catalogue::Skin3;
    ~Restore() { Catalogue::Skin3 = kept; }
  } restore;
  for (const std::string& name : {std::string("/etc/passwd"), std::string("../") + SkinName(1), std::string("")}) {
    SCOPED_TRACE(name);
    Catalogue::Skin3 = name;
    std::vector<std::string> earlier = exportLog();
    std::erase_if(earlier, [](const std::string& line) { return line.rfind("info Interstitial", 0) == 0; });
    const std::size_t before = earlier.size();
    DirectSave(3);
    Settle();
    EXPECT_TRUE(gallery.calls().empty());
    std::vector<std::string> log = exportLog();
    // The interstitial alternation may add its own info line.
    std::erase_if(log, [](const std::string& line) { return line.rfind("info Interstitial", 0) == 0; });
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back().rfind("error SaveSkin: the skin file name \"" + name + "\" is refused: ", 0), 0u)
        << log.back();
    EXPECT_EQ(toast->text(), "Could not save to Gallery");
    advance(2.5);
  }
}

TEST_F(SaveSkinTest, TheToastWaitsForTheSaveAndStaysTwoSeconds) {
  DirectSave(4);
  EXPECT_FALSE(toastShown()) << "nothing is reported before the save happened";
  const double pressed = now();
  frames(1);
  ASSERT_TRUE(toastShown());
  const double shown = now();
  EXPECT_GT(shown, pressed);

  while (toastShown() && now() < shown + 5) frames(1);
  EXPECT_NEAR(now() - shown, 2.0, 1e-9);
}

TEST_F(SaveSkinTest, TheToastOfASecondSaveFollowsTheFirstWhole) {
  DirectSave(1);
  frames(1);
  const double first = now();
  advance(1.0);
  DirectSave(3);
  frames(1);
  ASSERT_TRUE(toastShown());

  while (toastShown() && now() < first + 6) frames(1);
  EXPECT_NEAR(now() - first, 4.0, 1e-9) << "each save's toast is shown for its own two seconds";
  EXPECT_EQ(gallery.names(), (std::vector<std::string>{std::string(kAlbum) + "/" + SkinName(1),
                                                       std::string(kAlbum) + "/" + SkinName(3)}));
}

// A save with the interstitial in front: its toast waits for the ad to
// close, so that it is not spent under it.
TEST_F(SaveSkinTest, TheToastOfASaveBehindAnInterstitialComesWhenTheAdHasClosed) {
  adController->Initialize();
  controller->ads = true;
  DirectSave(2);
  EXPECT_EQ(adSdk.Count("ShowInterstitial"), 1);
  advance(5.0);
  EXPECT_EQ(gallery.names(), std::vector<std::string>{std::string(kAlbum) + "/" + SkinName(2)});
  EXPECT_FALSE(toastShown()) << "the save is done, but the ad covers the screen";
  adSdk.InterstitialClosed.Raise();
  frames(1);
  ASSERT_TRUE(toastShown());
  EXPECT_EQ(toast->text(), "Saved to Gallery");
  const double shown = now();
  while (toastShown() && now() < shown + 5) frames(1);
  EXPECT_NEAR(now() - shown, 2.0, 1e-9);
}

struct LanguageCase {
  const char* language;
  const char* saved;
  const char* notSaved;
};
void PrintTo(const LanguageCase& c, std::ostream* out) { *out << c.language; }

class SaveSkinLanguageTest : public SaveSkinTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(SaveSkinLanguageTest, TheToastSpeaksTheDeviceLanguage) {
  const LanguageCase& c = GetParam();
  runtime().SetLanguage(c.language);

  DirectSave(1);
  Settle();
  EXPECT_EQ(toast->text(), c.saved);

  advance(2.5);
  gallery.answer = gallery::SaveResult::PermissionDenied;
  DirectSave(1);
  Settle();
  EXPECT_EQ(toast->text(), c.notSaved);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, SaveSkinLanguageTest,
    ::testing::Values(LanguageCase{"en", "Saved to Gallery", "Could not save to Gallery"},
                      LanguageCase{"ru", "Загружено в галерею", "Не удалось сохранить в галерею"},
                      LanguageCase{"es-419", "Guardado en la galería", "No se pudo guardar en la galería"},
                      LanguageCase{"pt-BR", "Salvo na Galeria", "Não foi possível salvar na Galeria"},
                      LanguageCase{"ar", "تم الحفظ في المعرض", "تعذر الحفظ في المعرض"},
                      LanguageCase{"fr", "Saved to Gallery", "Could not save to Gallery"}),
    [](const auto& test) {
      std::string name = test.param.language;
      for (char& ch : name)
        if (ch == '-') ch = '_';
      return name;
    });

TEST_F(SaveSkinTest, DirectSavesAndPanelSwitchesShareOneAlternation) {
  // Each step: what is done, then whether an interstitial was asked for and
  // the flag afterwards.
  struct Step {
    const char* action;
    bool interstitial;
    bool adsAfter;
  };
  const Step steps[] = {
      {"save", false, true}, {"save", true, false},   {"switch", false, true},
      {"save", true, false}, {"switch", false, true}, {"switch", true, false},
  };
  adController->Initialize();  // consent has settled: interstitials may be asked for
  controller->ads = false;
  for (const Step& step : steps) {
    adSdk.ClearCalls();
    if (std::string(step.action) == "save") {
      DirectSave(5);
    } else {
      controller->LoadScene(panel);
    }
    EXPECT_EQ(adSdk.Count("ShowInterstitial"), step.interstitial ? 1 : 0) << step.action;
    EXPECT_EQ(controller->ads, step.adsAfter) << step.action;
    Settle();
  }
  EXPECT_EQ(gallery.calls().size(), 3u) << "every direct save saves, with or without the interstitial";
}

TEST_F(SaveSkinTest, ASaveRunNeedsNothingOfTheExporterThatMadeIt) {
  auto* host = Object("Host")->AddComponent<AdController>();  // any component can run it
  int saved = 0, failed = 0;
  engine::Routine run = exporter->save3([&] { ++saved; }, [&] { ++failed; });
  engine::Destroy(exporter->gameObject());
  frames(1);
  host->StartCoroutine(std::move(run));
  Settle();

  EXPECT_EQ(saved, 1);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(gallery.names(), std::vector<std::string>{std::string(kAlbum) + "/" + SkinName(3)});
}

TEST_F(SaveSkinTest, ASaveRunReportsExactlyOneOutcome) {
  struct Case {
    const char* name;
    bool assetPresent;
    gallery::SaveResult answer;
    int saved;
    int failed;
  };
  const Case cases[] = {
      {"saved", true, kSaved, 1, 0},
      {"refused", true, kRefused, 0, 1},
      {"not stored", true, kNotStored, 0, 1},
      {"missing asset", false, kSaved, 0, 1},
  };
  for (const Case& c : cases) {
    if (!c.assetPresent) std::filesystem::remove(assetsDir() / SkinName(5));
    gallery.answer = c.answer;
    int saved = 0, failed = 0;
    controller->StartCoroutine(exporter->save5([&] { ++saved; }, [&] { ++failed; }));
    Settle();
    EXPECT_EQ(saved, c.saved) << c.name;
    EXPECT_EQ(failed, c.failed) << c.name;
  }
}

TEST_F(SaveSkinTest, ASaveRunStopsWithTheComponentItRunsOn) {
  int outcomes = 0;
  controller->StartCoroutine(exporter->save1([&] { ++outcomes; }, [&] { ++outcomes; }));
  engine::Destroy(controller->gameObject());
  Settle();
  EXPECT_TRUE(gallery.calls().empty());
  EXPECT_EQ(outcomes, 0);
}

TEST_F(SaveSkinTest, AGalleryThatThrowsEndsTheRunInTheLogAndTheToastSaysNotSaved) {
  gallery.throwText = "gallery broke";
  DirectSave(2);
  Settle();

  const auto log = exportLog();
  ASSERT_EQ(log.size(), 1u) << "no SKIN DOWNLOAD after the exception";
  EXPECT_EQ(log[0].rfind("error ", 0), 0u);
  EXPECT_NE(log[0].find("gallery broke"), std::string::npos);
  EXPECT_EQ(toast->text(), "Could not save to Gallery");
}

TEST_F(SaveSkinTest, ToastShowsTheSavedTextAtOnceForTwoSeconds) {
  runtime().SetLanguage("pt");
  exporter->Toast();
  EXPECT_TRUE(toastShown());
  EXPECT_EQ(toast->text(), "Salvo na Galeria");
  advance(1.99);
  EXPECT_TRUE(toastShown());
  advance(0.02);
  EXPECT_FALSE(toastShown());
  EXPECT_EQ(toast->text(), "Salvo na Galeria") << "the text stays as set";
}

TEST_F(SaveSkinTest, TheFlagsArePendingChoicesThatDirectSavesNeverTouch) {
  SaveSkin::isSkin2 = true;
  SaveSkin::isSkin4 = true;
  for (int skin = 1; skin <= 6; ++skin) DirectSave(skin);
  Settle();
  EXPECT_FALSE(SaveSkin::isSkin1);
  EXPECT_TRUE(SaveSkin::isSkin2);
  EXPECT_FALSE(SaveSkin::isSkin3);
  EXPECT_TRUE(SaveSkin::isSkin4);
  EXPECT_FALSE(SaveSkin::isSkin5);
}

class CopyOnlyExportTest : public SaveSkinTest {};

TEST_F(CopyOnlyExportTest, SaveCopiesTheFixedPackageAndNothingElse) {
  const std::string package = PutPackage("furn.mcpack", 5000, 7);
  exporter->Save();
  Settle();

  EXPECT_EQ(ReadFile(DataFile("furn.mcpack")), package);
  EXPECT_TRUE(gallery.calls().empty());
  EXPECT_TRUE(opener.handOffs().empty());
  EXPECT_FALSE(toastShown());
  EXPECT_EQ(adSdk.Count("ShowInterstitial"), 0);
  EXPECT_TRUE(logLines().empty());
}

TEST_F(CopyOnlyExportTest, SaveReplacesAnEarlierCopyWhole) {
  const std::string package = PutPackage("furn.mcpack", 100, 8);
  { std::ofstream(DataFile("furn.mcpack"), std::ios::binary) << std::string(1000, 'x'); }
  exporter->Save();
  Settle();
  EXPECT_EQ(ReadFile(DataFile("furn.mcpack")), package);
}

TEST_F(CopyOnlyExportTest, FailuresWriteNothing) {
  struct Case {
    const char* name;
    bool assetPresent;
    bool readOnly;
    std::optional<std::uint64_t> diskFree;
    const char* level;
  };
  const Case cases[] = {
      {"missing asset", false, false, std::nullopt, "info "},
      {"read-only folder", true, true, std::nullopt, "error "},
      {"disk full", true, false, 10, "error "},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(assetsDir() / "furn.mcpack");
    if (c.assetPresent) PutPackage("furn.mcpack", 400, 9);
    engine::FileFaults faults;
    faults.dataReadOnly = c.readOnly;
    faults.diskFreeBytes = c.diskFree;
    runtime().SetFileFaults(faults);
    const auto before = logLines().size();

    exporter->Save();
    Settle();

    EXPECT_TRUE(FilesIn(dataDir()).empty()) << c.name;
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), before + 1) << c.name;
    EXPECT_EQ(lines.back().rfind(c.level, 0), 0u) << c.name << ": " << lines.back();
  }
}

}  // namespace
