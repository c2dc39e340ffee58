// What a closed rewarded video grants (the waiting download before any
// skin, one skin per close in flag order), the file-progress gate and its
// hundred fills, and the toasts: the button's and the one that reports the
// outcome of a granted gallery save.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <functional>
#include <vector>

#include "main_scene_fixture.h"
#include "support/skin_png.h"

namespace startup_test {
namespace {

std::string SkinFile(int skin) { return "quellmarjavaskin" + std::to_string(skin) + ".png"; }
std::string GallerySkin(int skin) { return "Skins Minecraft/" + SkinFile(skin); }

class RewardsTest : public MainSceneTest {
 protected:
  void SetUp() override {
    for (int skin = 1; skin <= 5; ++skin) PutAsset(SkinFile(skin), support::SkinPng(64, 64, skin));
  }
  void CloseRewarded() { adSdk.RewardedVideoClosed.Raise(); }

  // Runs frame by frame for `seconds`, noting when the toast's object
  // turns on or off, relative to `from`.
  std::vector<std::pair<double, bool>> ToastChanges(double seconds, double from) {
    std::vector<std::pair<double, bool>> changes;
    bool last = toast->gameObject()->activeSelf();
    const int count = static_cast<int>(seconds * 100 + 0.5);
    for (int i = 0; i < count; ++i) {
      frames(1);
      if (toast->gameObject()->activeSelf() != last) {
        last = !last;
        changes.emplace_back(now() - from, last);
      }
    }
    return changes;
  }

  static void ExpectChanges(const std::vector<std::pair<double, bool>>& found,
                            const std::vector<std::pair<double, bool>>& expected, const std::string& what) {
    ASSERT_EQ(found.size(), expected.size()) << what;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].first, expected[i].first, 1e-9) << what << ", change " << i + 1;
      EXPECT_EQ(found[i].second, expected[i].second) << what << ", change " << i + 1;
    }
  }
};

TEST_F(RewardsTest, AWaitingDownloadIsGrantedBeforeAnyChosenSkin) {
  LoadedAndIdle();
  ASSERT_TRUE(Controller::LoadA);
  SaveSkin::isSkin2 = true;

  controller->LoadingFile();
  EXPECT_EQ(ActivePanels(), "s14") << "the armed gate asks for a video";
  EXPECT_TRUE(Controller::isDown);

  const double grant = now();
  CloseRewarded();
  EXPECT_EQ(ActivePanels(), "s11");
  EXPECT_FALSE(Controller::isDown);
  EXPECT_FALSE(install->gameObject()->activeSelf()) << "the progress has started";
  EXPECT_TRUE(SaveSkin::isSkin2) << "the chosen skin waits for the next close";

  ExpectChanges(ToastChanges(3.5, grant), {{1.0, true}, {3.0, false}}, "download toast");
  EXPECT_EQ(gallery.saved, std::vector<std::string>{GallerySkin(1)});
  EXPECT_EQ(toast->text(), "Saved to Gallery");

  advance(1.5);  // 5.0 s after the grant
  EXPECT_FALSE(Controller::LoadA) << "the progress has opened the gate";
  controller->LoadingFile();
  EXPECT_EQ(ActivePanels(), "s12");
  EXPECT_TRUE(Controller::LoadA) << "and LoadingFile armed it again";
  EXPECT_FALSE(Controller::isDown);

  CloseRewarded();
  frames(1);
  EXPECT_EQ(gallery.saved, (std::vector<std::string>{GallerySkin(1), GallerySkin(2)}));
  EXPECT_EQ(ActivePanels(), "s5");
  EXPECT_FALSE(SaveSkin::isSkin2);
}

TEST_F(RewardsTest, ADownloadWhosePanelWasLeftIsGivenUp) {
  LoadedAndIdle();
  SaveSkin::isSkin3 = true;
  controller->LoadingFile();
  ASSERT_TRUE(Controller::isDown);
  controller->NotAd(panels[10]);

  CloseRewarded();
  frames(1);
  EXPECT_FALSE(Controller::isDown);
  EXPECT_EQ(ActivePanels(), "s6") << "the skin waiting is granted instead";
  EXPECT_EQ(gallery.saved, std::vector<std::string>{GallerySkin(3)});
  EXPECT_TRUE(install->gameObject()->activeSelf()) << "no progress has started";
  EXPECT_TRUE(Controller::LoadA) << "the next download still asks for a video";
}

struct AskCase {
  const char* name;
  int page;                  // the panel on screen when the video is asked for
  std::vector<int> pending;  // skins left pending before
  const char* panelAfter;
  int savedSkin;
  std::vector<int> stillPending;
};
void PrintTo(const AskCase& c, std::ostream* out) { *out << c.name; }

class VideoAskTest : public RewardsTest, public ::testing::WithParamInterface<AskCase> {};

// A video grants what the page on screen asked for when the video was
// asked for, whatever flags other pages left behind.
TEST_P(VideoAskTest, AVideoGrantsWhatItsPageAskedFor) {
  const AskCase& c = GetParam();
  LoadedAndIdle();
  bool* const flags[] = {&SaveSkin::isSkin1, &SaveSkin::isSkin2, &SaveSkin::isSkin3, &SaveSkin::isSkin4,
                         &SaveSkin::isSkin5};
  for (int skin : c.pending) *flags[skin - 1] = true;
  controller->NotAd(panels[c.page]);
  // As a late consent leaves it while the download's page is up.
  Controller::isDown = false;
  adController->ShowRewarded();
  CloseRewarded();
  frames(2);
  EXPECT_EQ(ActivePanels(), c.panelAfter);
  EXPECT_EQ(gallery.saved, std::vector<std::string>{GallerySkin(c.savedSkin)});
  std::vector<int> pending;
  for (int skin = 1; skin <= 5; ++skin) {
    if (*flags[skin - 1]) pending.push_back(skin);
  }
  EXPECT_EQ(pending, c.stillPending);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, VideoAskTest,
    ::testing::Values(AskCase{"DownloadPageWithItsFlagLost", 14, {2}, "s11", 1, {2}},
                      AskCase{"SkinPageAmongOtherPendingSkins", 6, {1, 3}, "s6", 3, {1}},
                      AskCase{"SkinPageWhoseFlagIsNotSet", 5, {4}, "s5", 2, {4}},
                      AskCase{"NoAskingPageGrantsTheFirstPendingSkin", 2, {4, 5}, "s7", 4, {5}}),
    [](const auto& test) { return std::string(test.param.name); });

// Before consent has settled no video can be had; the tap is answered as
// any missing video is: the notice, then the grant.
TEST_F(RewardsTest, AVideoAskedForBeforeConsentIsAnswered) {
  BuildMainScene(false);
  frames(1);
  controller->NotAd(panels[7]);
  adController->ShowRewarded();
  frames(2);
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  EXPECT_EQ(toast->text(), "No video available right now, so this one is free");
  EXPECT_EQ(gallery.saved, std::vector<std::string>{GallerySkin(4)});
  EXPECT_EQ(ActivePanels(), "s7");
  EXPECT_EQ(adSdk.Count("ShowRewardedVideo"), 0);
}

TEST_F(RewardsTest, OneSkinPerCloseInFlagOrder) {
  struct Case {
    const char* name;
    std::vector<int> chosen;  // in the order the buttons were pressed
    std::vector<int> granted;
  };
  const std::vector<Case> cases = {
      {"skins 3 and 1", {3, 1}, {1, 3}},
      {"all five, backwards", {5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}},
      {"skin 5 alone", {5}, {5}},
      {"the same skin twice", {4, 4}, {4}},
      {"none", {}, {}},
  };
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  auto* selection = Object("Selection")->AddComponent<SelectMod>();
  // A lambda per button: gcc's bounds check misreads an index into an
  // array of member-function pointers.
  const std::function<void()> choose[] = {[&] { selection->skin1(); }, [&] { selection->skin2(); },
                                          [&] { selection->skin3(); }, [&] { selection->skin4(); },
                                          [&] { selection->skin5(); }};
  const char* pages[] = {"s4", "s5", "s6", "s7", "s8"};
  for (const auto& c : cases) {
    gallery.saved.clear();
    controller->NotAd(panels[9]);
    for (int skin : c.chosen) choose[skin - 1]();
    for (int skin : c.granted) {
      CloseRewarded();
      frames(1);
      EXPECT_EQ(ActivePanels(), pages[skin - 1]) << c.name << ", skin " << skin;
      EXPECT_EQ(SelectMod::SKIN, skin) << c.name << ": the preview follows the page shown";
    }
    std::vector<std::string> expected;
    for (int skin : c.granted) expected.push_back(GallerySkin(skin));
    EXPECT_EQ(gallery.saved, expected) << c.name;

    // Nothing is left: a further close does nothing, not even a toast.
    // The grants' toasts come one after another, two seconds each.
    advance(1.5 + 2.0 * static_cast<double>(c.granted.size()));
    const std::string panelsBefore = ActivePanels();
    CloseRewarded();
    EXPECT_TRUE(ToastChanges(3.5, now()).empty()) << c.name;
    EXPECT_EQ(ActivePanels(), panelsBefore) << c.name;
    EXPECT_EQ(gallery.saved, expected) << c.name;
  }
}

TEST_F(RewardsTest, IsSkinFalseClearsAllFivePendingSkins) {
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  SaveSkin::isSkin1 = SaveSkin::isSkin2 = SaveSkin::isSkin3 = SaveSkin::isSkin4 = SaveSkin::isSkin5 = true;
  controller->isSkinFalse();
  EXPECT_FALSE(SaveSkin::isSkin1 || SaveSkin::isSkin2 || SaveSkin::isSkin3 || SaveSkin::isSkin4 ||
               SaveSkin::isSkin5);
  CloseRewarded();
  frames(2);
  EXPECT_TRUE(gallery.saved.empty());
}

TEST_F(RewardsTest, TheProgressFillsAHundredTimesEndingJustBelowOne) {
  LoadedAndIdle();
  Controller::isDown = true;
  fill->SetFillAmount(0);
  glow->SetFillAmount(0);
  const double start = now();
  controller->loadFile();
  EXPECT_FALSE(Controller::isDown);
  EXPECT_FALSE(install->gameObject()->activeSelf());

  std::vector<std::pair<double, float>> fills;
  float last = fill->fillAmount();
  for (int i = 0; i < 520; ++i) {
    frames(1);
    EXPECT_EQ(glow->fillAmount(), fill->fillAmount());
    if (fill->fillAmount() != last) {
      last = fill->fillAmount();
      fills.emplace_back(now() - start, last);
    }
    if (now() - start < 5.0 - 1e-9) {
      EXPECT_TRUE(Controller::LoadA) << "at " << now() - start;
    }
  }
  ASSERT_EQ(fills.size(), 100u);
  float expected = 0.01f;
  for (std::size_t i = 0; i < fills.size(); ++i) {
    EXPECT_NEAR(fills[i].first, 0.05 * static_cast<double>(i + 1), 1e-9) << "fill " << i + 1;
    EXPECT_EQ(fills[i].second, expected) << "fill " << i + 1;
    expected += 0.01f;
  }
  EXPECT_NEAR(fills.back().second, 0.9999993, 1e-7);
  EXPECT_LT(fills.back().second, 1.0f);
  EXPECT_FALSE(Controller::LoadA) << "the gate opens when the progress completes, at 5.0 s";
  EXPECT_FALSE(install->gameObject()->activeSelf()) << "the button stays hidden";
}

TEST_F(RewardsTest, TwoToastsOneAndAHalfSecondsApartAreEachShownWhole) {
  BuildMainScene(false);
  frames(1);
  const double start = now();
  controller->Toast();
  auto changes = ToastChanges(1.5, start);
  controller->Toast();
  auto rest = ToastChanges(4.5, start);
  changes.insert(changes.end(), rest.begin(), rest.end());
  // The second, due at 2.5 s, waits for the first to have had its two
  // seconds and then has its own: the toast is up from 1.0 s to 5.0 s.
  ExpectChanges(changes, {{1.0, true}, {5.0, false}}, "two toasts");
  EXPECT_EQ(toast->text(), "Saved to Gallery");
}

struct OutcomeCase {
  const char* name;
  const char* language;
  bool assetMissing;
  gallery::SaveResult answer;
  const char* text;
};
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class GrantToastTest : public RewardsTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(GrantToastTest, TheToastReportsWhatTheSaveDid) {
  const auto& c = GetParam();
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  runtime().SetLanguage(c.language);
  gallery.answer = c.answer;
  if (c.assetMissing) std::filesystem::remove(assetsDir() / SkinFile(4));
  SaveSkin::isSkin4 = true;

  const double grant = now();
  CloseRewarded();
  ExpectChanges(ToastChanges(3.5, grant), {{1.0, true}, {3.0, false}}, c.name);
  EXPECT_EQ(toast->text(), c.text) << c.name;
  EXPECT_EQ(ActivePanels(), "s7") << "the page is shown whatever the outcome";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, GrantToastTest,
    ::testing::Values(
        OutcomeCase{"SavedEnglish", "en", false, gallery::SaveResult::Saved, "Saved to Gallery"},
        OutcomeCase{"SavedRussian", "ru", false, gallery::SaveResult::Saved, "Загружено в галерею"},
        OutcomeCase{"SavedSpanish", "es-419", false, gallery::SaveResult::Saved, "Guardado en la galería"},
        OutcomeCase{"SavedPortuguese", "pt-BR", false, gallery::SaveResult::Saved, "Salvo na Galeria"},
        OutcomeCase{"SavedArabic", "ar", false, gallery::SaveResult::Saved, "تم الحفظ في المعرض"},
        OutcomeCase{"SavedOtherLanguage", "uk", false, gallery::SaveResult::Saved, "Saved to Gallery"},
        OutcomeCase{"RefusedEnglish", "en", false, gallery::SaveResult::PermissionDenied, "Could not save to Gallery"},
        OutcomeCase{"StoreFailedRussian", "ru", false, gallery::SaveResult::Failed, "Не удалось сохранить в галерею"},
        OutcomeCase{"ReadFailsSpanish", "es", true, gallery::SaveResult::Saved, "No se pudo guardar en la galería"},
        OutcomeCase{"ReadFailsPortuguese", "pt", true, gallery::SaveResult::Saved,
                    "Não foi possível salvar na Galeria"},
        OutcomeCase{"RefusedArabic", "ar", false, gallery::SaveResult::PermissionDenied, "تعذر الحفظ في المعرض"}),
    [](const auto& test) { return std::string(test.param.name); });

struct NoVideoCase {
  const char* name;
  const char* language;
  const char* notice;
  const char* saved;
};
void PrintTo(const NoVideoCase& c, std::ostream* out) { *out << c.name; }

class NoVideoTest : public RewardsTest, public ::testing::WithParamInterface<NoVideoCase> {};

// A video that cannot be shown must not lock the user out: the notice says
// so at once for two seconds, the skin is granted as a closed video would
// grant it, and its toast follows the notice.
TEST_P(NoVideoTest, AVideoThatCannotBeShownIsReportedAndGrantedWithoutIt) {
  const auto& c = GetParam();
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  runtime().SetLanguage(c.language);
  SaveSkin::isSkin4 = true;

  const double failed = now();
  const ads::AdError error{1022, "Show Fail - No ads to show"};
  adSdk.RewardedVideoShowFailed.Raise(&error);
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  EXPECT_EQ(toast->text(), c.notice);
  EXPECT_EQ(ActivePanels(), "s7");
  EXPECT_FALSE(SaveSkin::isSkin4);

  std::vector<std::pair<double, std::string>> texts;
  for (int i = 0; i < 450; ++i) {
    frames(1);
    const std::string shown = toast->gameObject()->activeSelf() ? toast->text() : "";
    if (texts.empty() || texts.back().second != shown) texts.emplace_back(now() - failed, shown);
  }
  ASSERT_EQ(texts.size(), 3u) << c.name;
  EXPECT_EQ(texts[0].second, c.notice);
  EXPECT_NEAR(texts[1].first, 2.0, 1e-9);
  EXPECT_EQ(texts[1].second, c.saved);
  EXPECT_NEAR(texts[2].first, 4.0, 1e-9);
  EXPECT_EQ(texts[2].second, "");
  EXPECT_EQ(gallery.saved, std::vector<std::string>{GallerySkin(4)});
}

INSTANTIATE_TEST_SUITE_P(
    Languages, NoVideoTest,
    ::testing::Values(
        NoVideoCase{"English", "en", "No video available right now, so this one is free", "Saved to Gallery"},
        NoVideoCase{"Russian", "ru", "Видео сейчас недоступно, поэтому это бесплатно", "Загружено в галерею"},
        NoVideoCase{"Spanish", "es", "No hay video disponible ahora, así que es gratis", "Guardado en la galería"},
        NoVideoCase{"Portuguese", "pt-BR", "Nenhum vídeo disponível agora, então é grátis", "Salvo na Galeria"},
        NoVideoCase{"Arabic", "ar", "لا يتوفر فيديو الآن، لذا هذا مجاني", "تم الحفظ في المعرض"},
        NoVideoCase{"OtherLanguage", "fr", "No video available right now, so this one is free", "Saved to Gallery"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RewardsTest, AnOutcomeLaterThanASecondShowsTheToastWhenItComes) {
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  SaveSkin::isSkin1 = true;
  const double grant = now();
  CloseRewarded();
  EXPECT_FALSE(toast->gameObject()->activeSelf());
  // One long frame (the app was busy): the read completes 2.0 s after the
  // grant, and the toast shows then, not a second after it.
  runtime().RunFrame(runtime().timeMicros() + 2'000'000);
  EXPECT_EQ(gallery.saved, std::vector<std::string>{GallerySkin(1)});
  EXPECT_TRUE(toast->gameObject()->activeSelf());
  ExpectChanges(ToastChanges(2.5, grant), {{4.0, false}}, "late outcome");
}

TEST_F(RewardsTest, AToastOfAGoneControllerIsNeverShown) {
  BuildMainScene(false);
  frames(1);
  controller->Initialize();
  SaveSkin::isSkin1 = true;
  CloseRewarded();
  engine::Destroy(controller->gameObject());
  advance(3.0);
  EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(RewardsTest, OnRewardedVideoClosedAsksForAVideoOnlyWhenNoneIsReady) {
  LoadedAndIdle();
  for (bool available : {false, true}) {
    adSdk.rewardedAvailable = available;
    adSdk.ClearCalls();
    controller->onRewardedVideoClosed(true);
    EXPECT_EQ(adSdk.Count("LoadRewardedVideo"), available ? 0 : 1) << "available " << available;
  }
}

}  // namespace
}  // namespace startup_test
