// The stand-ins' overlays speak the device's language: their texts are
// taken when the overlays are composed, so they follow a change of
// language on the next frame, and every text fits its place in each of
// the five languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/render/cairo_handles.h"
#include "desktop/render/overlay_words.h"
#include "desktop/render/overlays.h"
#include "render/overlay_fixture.h"

namespace {

using render::OverlayAction;

const char* const kLanguages[] = {"en", "ru", "es", "pt", "ar"};

class OverlayLanguageTest : public render_test::OverlayFixture {
 protected:
  void ShowInterstitial() {
    ads.Init("key", {ads::AdFormat::Interstitial, ads::AdFormat::RewardedVideo, ads::AdFormat::Banner});
    advance(2);
    ads.LoadInterstitial();
    advance(1);
    ads.ShowInterstitial();
    advance(0.05);
    ASSERT_EQ(ads.shown(), standins::AdStandin::Shown::Interstitial);
  }

  void ShowRewardedVideo() {
    ads.Init("key", {ads::AdFormat::Interstitial, ads::AdFormat::RewardedVideo, ads::AdFormat::Banner});
    advance(3);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    advance(0.05);
    ASSERT_EQ(ads.shown(), standins::AdStandin::Shown::Rewarded);
  }

  static std::string Label(const render::OverlayScene& scene, OverlayAction action) {
    for (const auto& button : scene.buttons) {
      if (button.action == action) return button.label;
    }
    return "(no such button)";
  }
};

TEST_F(OverlayLanguageTest, TheConsentFormIsInTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* title;
    const char* bodyStart;
    const char* accept;
    const char* reject;
  };
  const Case cases[] = {
      {"en", "Your privacy", "This app and its partners", "Accept", "Reject"},
      {"ru", "Ваша конфиденциальность", "Это приложение и его партнёры", "Принять", "Отклонить"},
      {"es-419", "Tu privacidad", "Esta aplicación y sus socios", "Aceptar", "Rechazar"},
      {"pt_BR", "Sua privacidade", "Este app e seus parceiros", "Aceitar", "Rejeitar"},
      {"ar", "خصوصيتك", "يستخدم هذا التطبيق وشركاؤه", "قبول", "رفض"},
      {"de", "Your privacy", "This app and its partners", "Accept", "Reject"},
  };
  ShowConsentForm();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    runtime().SetLanguage(c.language);
    const auto scene = Scene();
    EXPECT_EQ(scene.texts.consentTitle, c.title);
    EXPECT_EQ(scene.texts.consentBody.rfind(c.bodyStart, 0), 0u) << scene.texts.consentBody;
    EXPECT_EQ(Label(scene, OverlayAction::ConsentAccept), c.accept);
    EXPECT_EQ(Label(scene, OverlayAction::ConsentReject), c.reject);
  }
}

TEST_F(OverlayLanguageTest, TheConsentTextNamesTheButtonsAsTheyAreLabelled) {
  ShowConsentForm();
  for (const char* language : {"ru", "es", "pt", "ar"}) {
    SCOPED_TRACE(language);
    runtime().SetLanguage(language);
    const auto scene = Scene();
    EXPECT_NE(scene.texts.consentBody.find(Label(scene, OverlayAction::ConsentAccept)), std::string::npos);
    EXPECT_NE(scene.texts.consentBody.find(Label(scene, OverlayAction::ConsentReject)), std::string::npos);
  }
}

TEST_F(OverlayLanguageTest, AChangeOfLanguageChangesTheNextSceneSoTheWindowRedraws) {
  ShowConsentForm();
  runtime().SetLanguage("en");
  const auto english = Scene();
  EXPECT_EQ(english, Scene()) << "an unchanged scene must compare equal, or every frame would redraw";
  runtime().SetLanguage("ru");
  const auto russian = Scene();
  EXPECT_NE(russian, english);
  EXPECT_EQ(russian.texts.consentTitle, "Ваша конфиденциальность");
}

TEST_F(OverlayLanguageTest, TheInterstitialCountsDownAndClosesInTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* tag;
    const char* kind;
    const char* countingPrefix;  // followed by the seconds
    const char* secondsSuffix;
    const char* closable;
    const char* learnMore;
  };
  const Case cases[] = {
      {"en", "Ad", "Interstitial", "You can close the ad in ", " s", "You can close the ad now", "Learn more"},
      {"ru", "Реклама", "Полноэкранная реклама", "Рекламу можно закрыть через ", " с",
       "Теперь рекламу можно закрыть", "Подробнее"},
      {"es", "Anuncio", "Anuncio intersticial", "Podrás cerrar el anuncio en ", " s", "Ya puedes cerrar el anuncio",
       "Más información"},
      {"pt", "Anúncio", "Anúncio intersticial", "Você poderá fechar o anúncio em ", " s",
       "Agora você pode fechar o anúncio", "Saiba mais"},
      {"ar", "إعلان", "إعلان بيني", "يمكنك إغلاق الإعلان بعد ", " ث", "يمكنك إغلاق الإعلان الآن",
       "مزيد من المعلومات"},
  };
  ShowInterstitial();
  auto scene = Scene();
  ASSERT_GT(scene.countdownSeconds, 0);
  const std::string seconds = std::to_string(scene.countdownSeconds);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    runtime().SetLanguage(c.language);
    scene = Scene();
    EXPECT_EQ(scene.texts.adTag, c.tag);
    EXPECT_EQ(scene.texts.adKind, c.kind);
    EXPECT_EQ(scene.texts.adStatus, c.countingPrefix + seconds + c.secondsSuffix);
    EXPECT_EQ(Label(scene, OverlayAction::AdLearnMore), c.learnMore);
  }
  advance(6);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    runtime().SetLanguage(c.language);
    scene = Scene();
    ASSERT_TRUE(scene.closeAvailable);
    EXPECT_EQ(scene.texts.adStatus, c.closable);
  }
}

TEST_F(OverlayLanguageTest, TheRewardedVideoCountsTowardsItsRewardInTheDeviceLanguage) {
  ShowRewardedVideo();
  runtime().SetLanguage("ru");
  auto scene = Scene();
  ASSERT_GT(scene.countdownSeconds, 0);
  EXPECT_EQ(scene.texts.adKind, "Видео с наградой");
  EXPECT_EQ(scene.texts.adStatus, "Награда через " + std::to_string(scene.countdownSeconds) + " с");
  EXPECT_EQ(Label(scene, OverlayAction::AdClose), "Закрыть");
  runtime().SetLanguage("ar");
  EXPECT_EQ(Scene().texts.adStatus, "المكافأة بعد " + std::to_string(scene.countdownSeconds) + " ث");
}

TEST_F(OverlayLanguageTest, TheShareSheetKeepsTheAppsTitleAndLabelsItsButtons) {
  struct Case {
    const char* language;
    const char* appTitle;
    const char* shownTitle;
    const char* copy;
    const char* close;
  };
  const Case cases[] = {
      {"en", "", "Share", "Copy", "Close"},
      {"ru", "", "Поделиться", "Копировать", "Закрыть"},
      {"ru", "Share", "Share", "Копировать", "Закрыть"},
      {"es", "", "Compartir", "Copiar", "Cerrar"},
      {"pt", "", "Compartilhar", "Copiar", "Fechar"},
      {"ar", "", "مشاركة", "نسخ", "إغلاق"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " '" + c.appTitle + "'");
    runtime().SetLanguage(c.language);
    const std::string title = c.appTitle;
    sources.shareSheet = [title] { return render::ShareSheetState{true, title, "market://details?id=app"}; };
    const auto scene = Scene();
    EXPECT_EQ(scene.texts.shareTitle, c.shownTitle);
    EXPECT_EQ(Label(scene, OverlayAction::ShareCopy), c.copy);
    EXPECT_EQ(Label(scene, OverlayAction::ShareClose), c.close);
  }
}

TEST(OverlayWordsTest, EveryWordIsWrittenInEveryLanguageWithItsPlaceholder) {
  using content::Language;
  for (const auto word : render::kAllOverlayWords) {
    const std::string english(render::WordIn(word, Language::English));
    const bool templated = english.find("{}") != std::string::npos;
    for (const auto language :
         {Language::English, Language::Russian, Language::Spanish, Language::Portuguese, Language::Arabic}) {
      SCOPED_TRACE(english + " in language " + std::to_string(static_cast<int>(language)));
      const std::string text(render::WordIn(word, language));
      EXPECT_FALSE(text.empty());
      const auto first = text.find("{}");
      EXPECT_EQ(first != std::string::npos, templated) << text;
      if (first != std::string::npos) {
        EXPECT_EQ(text.find("{}", first + 1), std::string::npos) << text;
      }
      if (language != Language::English && word != render::OverlayWord::Seconds) {
        EXPECT_NE(text, english) << "left untranslated";
      }
    }
  }
}

// Every overlay in every state, in every language: each text fits its box
// at a readable size (the painter shrinks a text that is too long, and
// cuts it only below its smallest size), and the tags never run into the
// text beside them.
class OverlayFitTest : public OverlayLanguageTest {
 protected:
  void ExpectEveryTextFits(const std::string& state) {
    render::SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 540, 960));
    render::ContextPtr cr(cairo_create(surface.get()));
    for (const char* language : kLanguages) {
      SCOPED_TRACE(state + " in " + language);
      runtime().SetLanguage(language);
      const auto texts = render::PlacedOverlayTexts(cr.get(), Scene());
      ASSERT_FALSE(texts.empty());
      for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& text = texts[i];
        if (text.text.empty()) {
          ADD_FAILURE() << "an empty text in box " << i;
          continue;
        }
        const double size = render::FittingFontSize(cr.get(), text.text, text.style, text.box);
        EXPECT_GE(size, 0.7 * text.style.fontSize)
            << '"' << text.text << "\" shrinks from " << text.style.fontSize << " to " << size;
        EXPECT_GE(text.box.x, 0);
        EXPECT_LE(text.box.x + text.box.w, 540);
        for (std::size_t j = 0; j < i; ++j) {
          const auto& other = texts[j];
          const bool overlap = text.box.x < other.box.x + other.box.w && other.box.x < text.box.x + text.box.w &&
                               text.box.y < other.box.y + other.box.h && other.box.y < text.box.y + text.box.h;
          EXPECT_FALSE(overlap) << '"' << text.text << "\" overlaps \"" << other.text << '"';
        }
      }
    }
  }
};

TEST_F(OverlayFitTest, TheBannerAndTheInterstitial) {
  ShowInterstitial();
  ExpectEveryTextFits("interstitial counting down");
  advance(6);
  ExpectEveryTextFits("interstitial with its close button");
  ads.TapClose();
  advance(0.05);
  ads.LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top);
  ads.DisplayBanner();
  advance(3);
  ASSERT_TRUE(Scene().banner);
  ExpectEveryTextFits("banner");
}

TEST_F(OverlayFitTest, TheRewardedVideo) {
  ShowRewardedVideo();
  ExpectEveryTextFits("rewarded video counting down");
  advance(40);
  ASSERT_EQ(Scene().countdownSeconds, 0);
  ExpectEveryTextFits("rewarded video earned");
}

TEST_F(OverlayFitTest, TheConsentFormAndThePrivacyOptions) {
  ShowConsentForm();
  ExpectEveryTextFits("consent form");
  consent->Answer(standins::ConsentAnswer::Accepted);
  advance(0.05);
  consent->ShowPrivacyOptionsForm([](const consent::FormError*) {});
  advance(0.05);
  ASSERT_EQ(Scene().consent, render::ConsentForm::PrivacyOptions);
  ExpectEveryTextFits("privacy options");
}

TEST_F(OverlayFitTest, TheShareSheet) {
  sources.shareSheet = [] { return render::ShareSheetState{true, "", "market://details?id=com.example.app"}; };
  ExpectEveryTextFits("share sheet");
}

// In Arabic the overlays are laid out mirrored, as a right-to-left phone
// shows them; every other language keeps the left-to-right layout. The
// sides are read from the composed scene and its placed texts, the same
// boxes the window draws and hit-tests.
class OverlayMirroringTest : public OverlayLanguageTest {
 protected:
  OverlayMirroringTest()
      : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 540, 960)), cr(cairo_create(surface.get())) {}

  struct Direction {
    const char* language;
    bool rightToLeft;
  };
  static constexpr Direction kDirections[] = {
      {"en", false}, {"ru", false}, {"es", false}, {"pt", false}, {"ar", true}, {"ar_EG.UTF-8", true}, {"de", false},
  };

  render::Box TextBox(const render::OverlayScene& scene, const std::string& text) {
    for (const auto& placed : render::PlacedOverlayTexts(cr.get(), scene)) {
      if (placed.text == text) return placed.box;
    }
    ADD_FAILURE() << "no text \"" << text << "\" on the overlays";
    return {};
  }

  static render::Box ButtonBox(const render::OverlayScene& scene, OverlayAction action) {
    for (const auto& button : scene.buttons) {
      if (button.action == action) return button.box;
    }
    ADD_FAILURE() << "no such button";
    return {};
  }

  static bool OnTheLeftHalf(const render::Box& box) { return box.w > 0 && box.x + box.w <= 270; }
  static bool OnTheRightHalf(const render::Box& box) { return box.w > 0 && box.x >= 270; }

  // The tag on the language's leading side, the ad's kind after it, and
  // the close button (or its countdown before it shows) on the other side.
  void ExpectTheAdLaidOutForEachLanguage(const std::string& state) {
    for (const Direction& d : kDirections) {
      SCOPED_TRACE(state + " in " + d.language);
      runtime().SetLanguage(d.language);
      const auto scene = Scene();
      EXPECT_EQ(scene.rightToLeft, d.rightToLeft);
      const render::Box tag = TextBox(scene, scene.texts.adTag);
      const render::Box kind = TextBox(scene, scene.texts.adKind);
      const render::Box close = scene.closeAvailable ? ButtonBox(scene, OverlayAction::AdClose)
                                                     : TextBox(scene, std::to_string(scene.countdownSeconds));
      if (d.rightToLeft) {
        EXPECT_TRUE(OnTheRightHalf(tag)) << tag.x;
        EXPECT_LE(kind.x + kind.w, tag.x) << "the kind follows the tag leftwards";
        EXPECT_TRUE(OnTheLeftHalf(close)) << close.x;
      } else {
        EXPECT_TRUE(OnTheLeftHalf(tag)) << tag.x;
        EXPECT_GE(kind.x, tag.x + tag.w);
        EXPECT_TRUE(OnTheRightHalf(close)) << close.x;
      }
      EXPECT_LE(kind.x + kind.w, 540);
      EXPECT_GE(kind.x, 0);
      for (const auto& placed : render::PlacedOverlayTexts(cr.get(), scene)) {
        EXPECT_EQ(placed.style.rightToLeft, d.rightToLeft) << placed.text;
      }
    }
  }

  render::SurfacePtr surface;
  render::ContextPtr cr;
};

TEST_F(OverlayMirroringTest, TheInterstitialIsMirroredForARightToLeftLanguage) {
  ShowInterstitial();
  ASSERT_GT(Scene().countdownSeconds, 0);
  ExpectTheAdLaidOutForEachLanguage("interstitial counting down");
  runtime().SetLanguage("ar");
  const render::Box ring = TextBox(Scene(), std::to_string(Scene().countdownSeconds));
  advance(6);
  ASSERT_TRUE(Scene().closeAvailable);
  ExpectTheAdLaidOutForEachLanguage("interstitial with its close button");
  runtime().SetLanguage("ar");
  EXPECT_EQ(ButtonBox(Scene(), OverlayAction::AdClose), ring) << "the close button takes the countdown's place";
}

TEST_F(OverlayMirroringTest, TheRewardedVideoIsMirroredForARightToLeftLanguage) {
  ShowRewardedVideo();
  ExpectTheAdLaidOutForEachLanguage("rewarded video counting down");
  advance(40);
  ASSERT_TRUE(Scene().closeAvailable);
  ExpectTheAdLaidOutForEachLanguage("rewarded video earned");
}

TEST_F(OverlayMirroringTest, ATapOnTheMirroredCloseButtonClosesTheAd) {
  ShowInterstitial();
  advance(6);
  runtime().SetLanguage("ar");
  const auto scene = Scene();
  ASSERT_TRUE(scene.closeAvailable);
  // Where the close button sits left to right is now part of the ad.
  const auto atTheOldPlace = render::OverlayHit(scene, {492, 48});
  EXPECT_FALSE(atTheOldPlace.action);
  EXPECT_TRUE(atTheOldPlace.blocked);
  const auto hit = render::OverlayHit(scene, ButtonBox(scene, OverlayAction::AdClose).Centre());
  ASSERT_EQ(hit.action, OverlayAction::AdClose);
  render::PerformOverlayAction(sources, scene, *hit.action, nullptr);
  EXPECT_EQ(ads.shown(), standins::AdStandin::Shown::None);
  EXPECT_FALSE(Scene().modal());
}

TEST_F(OverlayMirroringTest, TheBannersBadgeLeadsOnTheLanguagesSide) {
  ads.Init("key", {ads::AdFormat::Banner});
  ads.LoadBanner(ads::BannerSize::Standard, ads::BannerPosition::Top);
  ads.DisplayBanner();
  advance(3);
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(d.language);
    runtime().SetLanguage(d.language);
    const auto scene = Scene();
    ASSERT_TRUE(scene.banner);
    const render::Box badge = TextBox(scene, scene.texts.adTag);
    const render::Box text = TextBox(scene, scene.texts.banner);
    if (d.rightToLeft) {
      EXPECT_TRUE(OnTheRightHalf(badge)) << badge.x;
      EXPECT_LE(text.x + text.w, badge.x);
    } else {
      EXPECT_TRUE(OnTheLeftHalf(badge)) << badge.x;
      EXPECT_GE(text.x, badge.x + badge.w);
    }
    EXPECT_EQ(ButtonBox(scene, OverlayAction::BannerTap), render::BannerBox()) << "the whole banner stays a button";
  }
}

TEST_F(OverlayMirroringTest, TheShareSheetsButtonRowIsMirroredAndEachButtonStillTakesItsTaps) {
  sources.shareSheet = [] { return render::ShareSheetState{true, "", "market://details?id=com.example.app"}; };
  for (const Direction& d : kDirections) {
    SCOPED_TRACE(d.language);
    runtime().SetLanguage(d.language);
    const auto scene = Scene();
    const render::Box copy = ButtonBox(scene, OverlayAction::ShareCopy);
    const render::Box close = ButtonBox(scene, OverlayAction::ShareClose);
    EXPECT_EQ(copy.y, close.y);
    if (d.rightToLeft) {
      EXPECT_TRUE(OnTheRightHalf(copy)) << "the first button leads on the right";
      EXPECT_TRUE(OnTheLeftHalf(close));
    } else {
      EXPECT_TRUE(OnTheLeftHalf(copy));
      EXPECT_TRUE(OnTheRightHalf(close));
    }
    for (const auto& button : scene.buttons) {
      EXPECT_EQ(render::OverlayHit(scene, button.box.Centre()).action, button.action) << button.label;
      EXPECT_EQ(TextBox(scene, button.label).x, button.box.x + 8) << "the label sits on its button";
    }
    for (const auto& placed : render::PlacedOverlayTexts(cr.get(), scene)) {
      EXPECT_EQ(placed.style.rightToLeft, d.rightToLeft) << placed.text;
    }
  }
}

TEST_F(OverlayMirroringTest, TheConsentFormsTextsAreSetRightToLeftAndItsButtonsAnswerIt) {
  ShowConsentForm();
  runtime().SetLanguage("en");
  const auto english = Scene();
  runtime().SetLanguage("ar");
  const auto arabic = Scene();
  ASSERT_TRUE(arabic.rightToLeft);
  // The form is symmetric: its stacked buttons keep their boxes, only the
  // texts turn.
  ASSERT_EQ(arabic.buttons.size(), english.buttons.size());
  for (std::size_t i = 0; i < arabic.buttons.size(); ++i) {
    EXPECT_EQ(arabic.buttons[i].box, english.buttons[i].box);
  }
  for (const auto& placed : render::PlacedOverlayTexts(cr.get(), arabic)) {
    EXPECT_TRUE(placed.style.rightToLeft) << placed.text;
  }
  const auto hit = render::OverlayHit(arabic, ButtonBox(arabic, OverlayAction::ConsentReject).Centre());
  ASSERT_EQ(hit.action, OverlayAction::ConsentReject);
  render::PerformOverlayAction(sources, arabic, *hit.action, nullptr);
  advance(0.01);  // written off the main thread
  EXPECT_EQ(consent->rememberedAnswer(), standins::ConsentAnswer::Rejected);
}

}  // namespace
