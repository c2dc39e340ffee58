#include "desktop/render/overlays.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "content/language.h"
#include "desktop/render/overlay_words.h"

#include "desktop/render/shapes.h"
#include "desktop/standins/ad_standin.h"
#include "desktop/standins/consent_standin.h"

namespace render {

namespace {
// Places of the overlays' parts on the canvas, as laid out left to right;
// Placed() mirrors them for a right-to-left language.
const Box kAdTag{16, 20, 56, 36};
const Box kAdKind{84, 20, 330, 36};
const Box kAdClose{540 - 84, 12, 72, 72};
const Box kAdPanel{60, 280, 420, 320};
const Box kAdTitle{80, 360, 380, 70};
const Box kAdNetwork{80, 440, 380, 50};
const Box kAdStatus{40, 640, 460, 60};
const Box kAdLearnMore{120, 760, 300, 84};

const Box kBanner{0, 0, 540, 84};
const Box kBannerTag{14, 24, 48, 36};
const Box kBannerText{74, 0, 450, 84};

const Box kConsentCard{40, 210, 460, 540};
const Box kConsentTitle{70, 236, 400, 64};
const Box kConsentBody{70, 306, 400, 270};
const Box kConsentAccept{70, 590, 400, 68};
const Box kConsentReject{70, 670, 400, 64};

const Box kShareSheet{0, 560, 540, 400};
const Box kShareTitle{30, 580, 480, 56};
const Box kShareTextBox{30, 644, 480, 150};
const Box kShareCopy{30, 820, 230, 84};
const Box kShareClose{280, 820, 230, 84};

// The labels on the banner and the full-screen ad: as wide as their word
// needs, never narrower than the box given.
constexpr double kTagPadding = 10;
constexpr double kTagGap = 12;

// `box` as laid out for `scene`: mirrored about the canvas's middle when
// the scene runs right to left.
Box Placed(const OverlayScene& scene, const Box& box) {
  if (!scene.rightToLeft) return box;
  return {kCanvasWidth - box.x - box.w, box.y, box.w, box.h};
}

Box Inset(const Box& box, double by) { return {box.x + by, box.y + by, box.w - 2 * by, box.h - 2 * by}; }

TextStyle Style(double size, engine::Color color, bool bold = false, TextAlign align = TextAlign::Center) {
  TextStyle style;  // left to right; In() turns it for the scene
  style.fontSize = size;
  style.bold = bold;
  style.color = color;
  style.align = align;
  return style;
}

// `style` for a text of `scene`, in the scene's direction.
TextStyle In(const OverlayScene& scene, TextStyle style) {
  style.rightToLeft = scene.rightToLeft;
  return style;
}

Box TagBox(cairo_t* cr, const Box& least, const std::string& text, const TextStyle& style) {
  Box box = least;
  box.w = std::max(least.w, NaturalTextWidth(cr, text, style) + 2 * kTagPadding);
  return box;
}

// The rest of a row after its tag, up to `right`.
Box AfterTag(const Box& tag, const Box& row, double right) {
  const double x = tag.x + tag.w + kTagGap;
  return {x, row.y, std::max(0.0, right - x), row.h};
}

void Dim(cairo_t* cr) {
  cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
  cairo_paint(cr);
}

constexpr double kButtonLabelSize = 26;

PlacedText ButtonLabel(const OverlayScene& scene, const OverlayButton& button, engine::Color ink) {
  return {button.label, Inset(button.box, 8), In(scene, Style(kButtonLabelSize, ink, true))};
}

void FilledButton(cairo_t* cr, const OverlayButton& button, engine::Color fill, bool pressed) {
  FillRoundedRect(cr, button.box, button.box.h / 2, pressed ? Pressed(fill) : fill);
}

void OutlinedButton(cairo_t* cr, const OverlayButton& button, engine::Color ink, bool pressed) {
  if (pressed) FillRoundedRect(cr, button.box, button.box.h / 2, Rgb(0xe3e8f0));
  cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, ink.a);
  cairo_set_line_width(cr, 2.5);
  cairo_new_path(cr);
  RoundedRectPath(cr, Inset(button.box, 1.25), button.box.h / 2);
  cairo_stroke(cr);
}

void DrawPlaced(cairo_t* cr, const std::vector<PlacedText>& texts) {
  for (const auto& text : texts) DrawText(cr, text.text, text.style, text.box);
}

const OverlayButton* Find(const OverlayScene& scene, OverlayAction action) {
  for (const auto& button : scene.buttons) {
    if (button.action == action) return &button;
  }
  return nullptr;
}

const TextStyle kBannerTagStyle = Style(20, Rgb(0x1d1d1f), true);
const TextStyle kAdTagStyle = Style(22, Rgb(0x1d1d1f), true);

// The tag and the text after it are placed left to right first, since the
// tag grows with its word, and then turned for the scene together.
std::vector<PlacedText> BannerTexts(cairo_t* cr, const OverlayScene& scene) {
  const TextStyle tagStyle = In(scene, kBannerTagStyle);
  const Box tag = TagBox(cr, kBannerTag, scene.texts.adTag, tagStyle);
  return {
      {scene.texts.adTag, Placed(scene, tag), tagStyle},
      {scene.texts.banner, Placed(scene, AfterTag(tag, kBannerText, kBannerText.x + kBannerText.w)),
       In(scene, Style(24, Rgb(0x2b2f36), false, TextAlign::Start))},
  };
}

void DrawBanner(cairo_t* cr, const OverlayScene& scene, bool pressed) {
  const auto texts = BannerTexts(cr, scene);
  FillRoundedRect(cr, kBanner, 0, pressed ? Rgb(0xd9dde3) : Rgb(0xf4f6f8));
  cairo_set_source_rgb(cr, 0.78, 0.8, 0.84);
  cairo_rectangle(cr, kBanner.x, kBanner.y + kBanner.h - 2, kBanner.w, 2);
  cairo_fill(cr);
  FillRoundedRect(cr, texts.front().box, 6, Rgb(0xf5b400));
  DrawPlaced(cr, texts);
}

std::vector<PlacedText> FullScreenAdTexts(cairo_t* cr, const OverlayScene& scene) {
  const TextStyle tagStyle = In(scene, kAdTagStyle);
  const Box tag = TagBox(cr, kAdTag, scene.texts.adTag, tagStyle);
  std::vector<PlacedText> texts{
      {scene.texts.adTag, Placed(scene, tag), tagStyle},
      {scene.texts.adKind, Placed(scene, AfterTag(tag, kAdKind, kAdKind.x + kAdKind.w)),
       In(scene, Style(24, Rgb(0xe5e7eb), false, TextAlign::Start))},
      {scene.texts.adHeadline, Placed(scene, kAdTitle), In(scene, Style(44, Rgb(0xffffff), true))},
      {scene.network, Placed(scene, kAdNetwork), In(scene, Style(26, Rgb(0xe0e7ff)))},
      {scene.texts.adStatus, Placed(scene, kAdStatus), In(scene, Style(26, Rgb(0xe5e7eb)))},
  };
  if (const OverlayButton* learnMore = Find(scene, OverlayAction::AdLearnMore)) {
    texts.push_back(ButtonLabel(scene, *learnMore, Rgb(0x1e3a8a)));
  }
  if (const OverlayButton* close = Find(scene, OverlayAction::AdClose)) {
    // The close button shows a cross; its label in the scene names it.
    texts.push_back({"✕", close->box, In(scene, Style(34, Rgb(0xffffff), true))});
  } else if (scene.countdownSeconds > 0) {
    texts.push_back({std::to_string(scene.countdownSeconds), Placed(scene, kAdClose),
                     In(scene, Style(26, Rgb(0xffffff), true))});
  }
  return texts;
}

void DrawFullScreenAd(cairo_t* cr, const OverlayScene& scene, std::optional<OverlayAction> pressed) {
  const auto texts = FullScreenAdTexts(cr, scene);
  cairo_set_source_rgb(cr, 0.07, 0.09, 0.13);
  cairo_paint(cr);
  FillRoundedRect(cr, texts.front().box, 8, Rgb(0xf5b400));

  // A panel standing for the advertiser's creative: a picture of its own,
  // so not mirrored.
  cairo_pattern_t* gradient = cairo_pattern_create_linear(kAdPanel.x, kAdPanel.y, kAdPanel.x + kAdPanel.w,
                                                          kAdPanel.y + kAdPanel.h);
  cairo_pattern_add_color_stop_rgb(gradient, 0, 0.16, 0.45, 0.93);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.55, 0.2, 0.85);
  cairo_set_source(cr, gradient);
  RoundedRectPath(cr, kAdPanel, 28);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);

  if (const OverlayButton* learnMore = Find(scene, OverlayAction::AdLearnMore)) {
    FilledButton(cr, *learnMore, Rgb(0xffffff), pressed == OverlayAction::AdLearnMore);
  }
  if (const OverlayButton* close = Find(scene, OverlayAction::AdClose)) {
    const bool down = pressed == OverlayAction::AdClose;
    cairo_set_source_rgba(cr, 1, 1, 1, down ? 0.35 : 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, close->box.Centre().x, close->box.Centre().y, close->box.w / 2 - 6, 0, 2 * M_PI);
    cairo_fill(cr);
  } else if (scene.countdownSeconds > 0) {
    // Before the close button shows, its place counts down.
    const Box ring = Placed(scene, kAdClose);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 3);
    cairo_new_path(cr);
    cairo_arc(cr, ring.Centre().x, ring.Centre().y, ring.w / 2 - 8, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  DrawPlaced(cr, texts);
}

std::vector<PlacedText> ConsentTexts(const OverlayScene& scene) {
  std::vector<PlacedText> texts{
      {scene.texts.consentTitle, Placed(scene, kConsentTitle), In(scene, Style(32, Rgb(0x111827), true))},
      {scene.texts.consentBody, Placed(scene, kConsentBody),
       In(scene, Style(22, Rgb(0x374151), false, TextAlign::Start))},
  };
  if (const OverlayButton* accept = Find(scene, OverlayAction::ConsentAccept)) {
    texts.push_back(ButtonLabel(scene, *accept, Rgb(0xffffff)));
  }
  if (const OverlayButton* reject = Find(scene, OverlayAction::ConsentReject)) {
    texts.push_back(ButtonLabel(scene, *reject, Rgb(0x1a73e8)));
  }
  return texts;
}

void DrawConsent(cairo_t* cr, const OverlayScene& scene, std::optional<OverlayAction> pressed) {
  Dim(cr);
  FillRoundedRect(cr, Placed(scene, kConsentCard), 24, Rgb(0xffffff));
  if (const OverlayButton* accept = Find(scene, OverlayAction::ConsentAccept)) {
    FilledButton(cr, *accept, Rgb(0x1a73e8), pressed == OverlayAction::ConsentAccept);
  }
  if (const OverlayButton* reject = Find(scene, OverlayAction::ConsentReject)) {
    OutlinedButton(cr, *reject, Rgb(0x1a73e8), pressed == OverlayAction::ConsentReject);
  }
  DrawPlaced(cr, ConsentTexts(scene));
}

std::vector<PlacedText> ShareSheetTexts(const OverlayScene& scene) {
  std::vector<PlacedText> texts{
      {scene.texts.shareTitle, Placed(scene, kShareTitle), In(scene, Style(30, Rgb(0x111827), true))},
      {scene.share.text, Placed(scene, Inset(kShareTextBox, 14)),
       In(scene, Style(22, Rgb(0x202124), false, TextAlign::Start))},
  };
  if (const OverlayButton* copy = Find(scene, OverlayAction::ShareCopy)) {
    texts.push_back(ButtonLabel(scene, *copy, Rgb(0xffffff)));
  }
  if (const OverlayButton* close = Find(scene, OverlayAction::ShareClose)) {
    texts.push_back(ButtonLabel(scene, *close, Rgb(0x1a73e8)));
  }
  return texts;
}

void DrawShareSheet(cairo_t* cr, const OverlayScene& scene, std::optional<OverlayAction> pressed) {
  Dim(cr);
  // Rounded at the top only: the sheet runs off the bottom edge.
  const Box sheet = Placed(scene, kShareSheet);
  FillRoundedRect(cr, {sheet.x, sheet.y, sheet.w, sheet.h + 40}, 28, Rgb(0xffffff));
  FillRoundedRect(cr, Placed(scene, kShareTextBox), 14, Rgb(0xf1f3f4));
  if (const OverlayButton* copy = Find(scene, OverlayAction::ShareCopy)) {
    FilledButton(cr, *copy, Rgb(0x1a73e8), pressed == OverlayAction::ShareCopy);
  }
  if (const OverlayButton* close = Find(scene, OverlayAction::ShareClose)) {
    OutlinedButton(cr, *close, Rgb(0x1a73e8), pressed == OverlayAction::ShareClose);
  }
  DrawPlaced(cr, ShareSheetTexts(scene));
}

// The texts of the overlays in the device's language of now.
OverlayTexts TextsOf(const OverlayScene& scene, content::Language language) {
  OverlayTexts texts;
  if (scene.banner || scene.ad != FullScreenAd::None) texts.adTag = WordIn(OverlayWord::AdTag, language);
  if (scene.banner) texts.banner = std::string(WordIn(OverlayWord::TestBanner, language)) + " · " + scene.network;
  if (scene.ad != FullScreenAd::None) {
    const bool rewarded = scene.ad == FullScreenAd::Rewarded;
    const std::string seconds = SecondsIn(scene.countdownSeconds, language);
    texts.adKind = WordIn(rewarded ? OverlayWord::RewardedVideo : OverlayWord::Interstitial, language);
    texts.adHeadline = WordIn(OverlayWord::AdHeadline, language);
    if (rewarded) {
      texts.adStatus = scene.countdownSeconds > 0 ? Filled(OverlayWord::RewardIn, language, seconds)
                                                  : std::string(WordIn(OverlayWord::RewardEarned, language));
    } else {
      texts.adStatus = scene.closeAvailable ? std::string(WordIn(OverlayWord::CloseAdNow, language))
                                            : Filled(OverlayWord::CloseAdIn, language, seconds);
    }
  }
  if (scene.consent != ConsentForm::None) {
    texts.consentTitle = WordIn(
        scene.consent == ConsentForm::PrivacyOptions ? OverlayWord::PrivacyOptionsTitle : OverlayWord::ConsentTitle,
        language);
    texts.consentBody = WordIn(OverlayWord::ConsentBody, language);
  }
  if (scene.share.shown) {
    texts.shareTitle = scene.share.title.empty() ? std::string(WordIn(OverlayWord::Share, language))
                                                 : scene.share.title;
  }
  return texts;
}
}  // namespace

Box BannerBox() { return kBanner; }

OverlayScene ComposeOverlays(const OverlaySources& sources) {
  OverlayScene scene;
  if (sources.ads) {
    standins::AdStandin& ads = *sources.ads;
    scene.network = ads.settings().network;
    scene.banner = ads.bannerVisible();
    switch (ads.shown()) {
      case standins::AdStandin::Shown::Interstitial:
        scene.ad = FullScreenAd::Interstitial;
        break;
      case standins::AdStandin::Shown::Rewarded:
        scene.ad = FullScreenAd::Rewarded;
        break;
      case standins::AdStandin::Shown::None:
        break;
    }
    if (scene.ad != FullScreenAd::None) {
      scene.countdownSeconds = static_cast<int>(std::ceil(ads.countdownRemaining() - 1e-9));
      if (scene.countdownSeconds < 0) scene.countdownSeconds = 0;
      scene.closeAvailable = ads.closeAvailable();
    }
  }
  if (sources.consent) {
    switch (sources.consent->form()) {
      case standins::ConsentStandin::Form::Consent:
        scene.consent = ConsentForm::Consent;
        break;
      case standins::ConsentStandin::Form::PrivacyOptions:
        scene.consent = ConsentForm::PrivacyOptions;
        break;
      case standins::ConsentStandin::Form::None:
        break;
    }
  }
  if (sources.shareSheet) scene.share = sources.shareSheet();

  const content::Language language = content::DeviceLanguage();
  scene.texts = TextsOf(scene, language);
  scene.rightToLeft = content::IsRightToLeft(language);
  const auto word = [language](OverlayWord w) { return std::string(WordIn(w, language)); };
  const auto add = [&scene](OverlayAction action, const Box& box, std::string label) {
    scene.buttons.push_back({action, Placed(scene, box), std::move(label)});
  };

  // Only the topmost overlay's buttons can be reached.
  if (scene.ad != FullScreenAd::None) {
    if (scene.closeAvailable) add(OverlayAction::AdClose, kAdClose, word(OverlayWord::Close));
    add(OverlayAction::AdLearnMore, kAdLearnMore, word(OverlayWord::LearnMore));
  } else if (scene.consent != ConsentForm::None) {
    add(OverlayAction::ConsentAccept, kConsentAccept, word(OverlayWord::Accept));
    add(OverlayAction::ConsentReject, kConsentReject, word(OverlayWord::Reject));
  } else if (scene.share.shown) {
    add(OverlayAction::ShareCopy, kShareCopy, word(OverlayWord::Copy));
    add(OverlayAction::ShareClose, kShareClose, word(OverlayWord::Close));
  } else if (scene.banner) {
    add(OverlayAction::BannerTap, kBanner, scene.texts.banner);
  }
  return scene;
}

OverlayHitResult OverlayHit(const OverlayScene& scene, Point point) {
  OverlayHitResult result;
  for (const auto& button : scene.buttons) {
    if (button.box.Contains(point)) {
      result.action = button.action;
      result.blocked = true;
      return result;
    }
  }
  result.blocked = scene.modal();
  return result;
}

void PerformOverlayAction(const OverlaySources& sources, const OverlayScene& scene, OverlayAction action,
                          const std::function<void(const std::string&)>& copyText) {
  switch (action) {
    case OverlayAction::AdClose:
      if (sources.ads) sources.ads->TapClose();
      break;
    case OverlayAction::AdLearnMore:
      if (sources.ads) sources.ads->TapAd();
      break;
    case OverlayAction::BannerTap:
      if (sources.ads) sources.ads->TapBanner();
      break;
    case OverlayAction::ConsentAccept:
      if (sources.consent) sources.consent->Answer(standins::ConsentAnswer::Accepted);
      break;
    case OverlayAction::ConsentReject:
      if (sources.consent) sources.consent->Answer(standins::ConsentAnswer::Rejected);
      break;
    case OverlayAction::ShareCopy:
      if (copyText) copyText(scene.share.text);
      if (sources.dismissShareSheet) sources.dismissShareSheet();
      break;
    case OverlayAction::ShareClose:
      if (sources.dismissShareSheet) sources.dismissShareSheet();
      break;
  }
}

std::vector<PlacedText> PlacedOverlayTexts(cairo_t* cr, const OverlayScene& scene) {
  std::vector<PlacedText> texts;
  const auto add = [&texts](std::vector<PlacedText> more) {
    texts.insert(texts.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  };
  // In the order DrawOverlays draws them.
  if (scene.banner) add(BannerTexts(cr, scene));
  if (scene.share.shown) add(ShareSheetTexts(scene));
  if (scene.consent != ConsentForm::None) add(ConsentTexts(scene));
  if (scene.ad != FullScreenAd::None) add(FullScreenAdTexts(cr, scene));
  return texts;
}

void DrawOverlays(cairo_t* cr, const OverlayScene& scene, std::optional<OverlayAction> pressed) {
  cairo_save(cr);
  if (scene.banner) DrawBanner(cr, scene, pressed == OverlayAction::BannerTap);
  if (scene.share.shown) DrawShareSheet(cr, scene, pressed);
  if (scene.consent != ConsentForm::None) DrawConsent(cr, scene, pressed);
  if (scene.ad != FullScreenAd::None) DrawFullScreenAd(cr, scene, pressed);
  cairo_restore(cr);
}

}  // namespace render
