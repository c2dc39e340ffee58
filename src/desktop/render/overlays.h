// What the stand-in SDKs put over the app: a full-screen interstitial or
// rewarded video with its countdown and close button, the banner along the
// top, the consent form, and the share sheet. The overlays are composed
// from the stand-ins' state each time the window looks (ComposeOverlays),
// drawn from that description (DrawOverlays) and hit-tested against the
// same boxes (OverlayHit), so that what is seen is what takes the tap.
//
// While a full-screen ad, the consent form or the share sheet is up it
// takes every tap: the app under it gets none. The banner takes only the
// taps on itself.
//
// The overlays' own texts are in the device's language at the moment they
// are composed (overlay_words.h), so a change of language shows on the
// next frame. In a right-to-left language (Arabic) the overlays are laid
// out mirrored, as a right-to-left phone shows them: the ad's label on the
// right and its close button on the left, button rows swapped, texts
// starting at the right. The mirroring happens when the boxes are placed,
// so drawing and hit-testing still share them.
#pragma once

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/render/layout.h"
#include "desktop/render/text_painter.h"

namespace standins {
class AdStandin;
class ConsentStandin;
}  // namespace standins

namespace render {

// The share sheet as the Android bridge's stand-in shows it.
struct ShareSheetState {
  bool shown = false;
  std::string title;  // the chooser's title
  std::string text;   // the text being shared
};

// Where the overlays come from; any of them may be missing.
struct OverlaySources {
  standins::AdStandin* ads = nullptr;
  standins::ConsentStandin* consent = nullptr;
  std::function<ShareSheetState()> shareSheet;
  std::function<void()> dismissShareSheet;
};

enum class OverlayAction {
  AdClose,      // the close button of the full-screen ad
  AdLearnMore,  // the full-screen ad's call to action: a click on the ad
  BannerTap,
  ConsentAccept,
  ConsentReject,
  ShareCopy,   // copies the text and closes the sheet
  ShareClose,
};

struct OverlayButton {
  OverlayAction action;
  Box box;
  std::string label;
  friend bool operator==(const OverlayButton&, const OverlayButton&) = default;
};

// The texts the overlays on screen show, beside their buttons' labels.
struct OverlayTexts {
  std::string adTag;       // the label on the banner and the full-screen ad
  std::string adKind;      // interstitial or rewarded video
  std::string adHeadline;
  std::string adStatus;    // the countdown's sentence
  std::string banner;
  std::string consentTitle;
  std::string consentBody;
  std::string shareTitle;  // the app's title for the sheet, or the system's
  friend bool operator==(const OverlayTexts&, const OverlayTexts&) = default;
};

enum class FullScreenAd { None, Interstitial, Rewarded };
enum class ConsentForm { None, Consent, PrivacyOptions };

// Everything over the app at one moment. Two equal descriptions draw the
// same picture, which is how the window knows it need not draw again.
struct OverlayScene {
  FullScreenAd ad = FullScreenAd::None;
  int countdownSeconds = 0;  // whole seconds left, rounded up
  bool closeAvailable = false;
  std::string network;
  bool banner = false;
  ConsentForm consent = ConsentForm::None;
  ShareSheetState share;
  OverlayTexts texts;
  // Laid out for a right-to-left language: mirrored left to right.
  bool rightToLeft = false;
  // The buttons of the overlays, topmost first, in their placed boxes.
  std::vector<OverlayButton> buttons;

  // Whether an overlay takes every tap.
  bool modal() const { return ad != FullScreenAd::None || consent != ConsentForm::None || share.shown; }
  bool empty() const { return !modal() && !banner; }
  friend bool operator==(const OverlayScene& a, const OverlayScene& b) {
    return a.ad == b.ad && a.countdownSeconds == b.countdownSeconds && a.closeAvailable == b.closeAvailable &&
           a.network == b.network && a.banner == b.banner && a.consent == b.consent &&
           a.share.shown == b.share.shown && a.share.title == b.share.title && a.share.text == b.share.text &&
           a.texts == b.texts && a.rightToLeft == b.rightToLeft && a.buttons == b.buttons;
  }
};

// The banner's place at the top of the canvas.
Box BannerBox();

OverlayScene ComposeOverlays(const OverlaySources& sources);

// What a tap at `point` reaches among the overlays.
struct OverlayHitResult {
  std::optional<OverlayAction> action;  // an overlay button was hit
  bool blocked = false;                 // the app under the point gets nothing
};
OverlayHitResult OverlayHit(const OverlayScene& scene, Point point);

// Carries out a tapped overlay button on the stand-ins; `copyText`
// receives the shared text for the clipboard.
void PerformOverlayAction(const OverlaySources& sources, const OverlayScene& scene, OverlayAction action,
                          const std::function<void(const std::string&)>& copyText);

// A text as the overlays set it: where, and at what size and weight.
struct PlacedText {
  std::string text;
  Box box;
  TextStyle style;
};
// Every text DrawOverlays sets for `scene`, button labels included, in
// drawing order. Some boxes grow with their text, hence the context.
std::vector<PlacedText> PlacedOverlayTexts(cairo_t* cr, const OverlayScene& scene);

// `pressed` is the overlay button held down, if any.
void DrawOverlays(cairo_t* cr, const OverlayScene& scene, std::optional<OverlayAction> pressed);

}  // namespace render
