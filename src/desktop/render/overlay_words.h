// The words the stand-in SDKs' overlays show, in the five languages the app
// speaks (content/language.h): the ad label, the kinds of ad and their
// countdowns, the consent form, the share sheet. They are the stand-ins'
// own texts, not the app's, so they live with the drawing code and are
// chosen when an overlay is composed, from the device language of that
// moment.
#pragma once

#include <string>
#include <string_view>

#include "content/language.h"

namespace render {

enum class OverlayWord {
  AdTag,            // the small label on a banner or a full-screen ad
  TestBanner,       // the banner's text, before the network's name
  Interstitial,     // the kind of a full-screen ad
  RewardedVideo,
  AdHeadline,       // the headline of the stand-in's creative
  RewardIn,         // "{}" stands for a time from Seconds
  RewardEarned,
  CloseAdIn,        // "{}" stands for a time from Seconds
  CloseAdNow,
  Seconds,          // "{}" stands for a whole number of seconds
  LearnMore,
  Close,
  ConsentTitle,
  PrivacyOptionsTitle,
  ConsentBody,
  Accept,
  Reject,
  Share,            // the share sheet's title when the app gives none
  Copy,
};

// Every word, for the checks that go through them all.
inline constexpr OverlayWord kAllOverlayWords[] = {
    OverlayWord::AdTag,        OverlayWord::TestBanner,   OverlayWord::Interstitial,
    OverlayWord::RewardedVideo, OverlayWord::AdHeadline,  OverlayWord::RewardIn,
    OverlayWord::RewardEarned, OverlayWord::CloseAdIn,    OverlayWord::CloseAdNow,
    OverlayWord::Seconds,      OverlayWord::LearnMore,    OverlayWord::Close,
    OverlayWord::ConsentTitle, OverlayWord::PrivacyOptionsTitle, OverlayWord::ConsentBody,
    OverlayWord::Accept,       OverlayWord::Reject,       OverlayWord::Share,
    OverlayWord::Copy,
};

// The word as written in `language`; the templated ones keep their "{}".
std::string_view WordIn(OverlayWord word, content::Language language);

// A templated word with "{}" replaced by `value`.
std::string Filled(OverlayWord word, content::Language language, std::string_view value);

// A time of whole seconds as the countdowns write it ("5 s", "5 с").
std::string SecondsIn(int seconds, content::Language language);

}  // namespace render
