// The rules that hold after every step of any journey, checked on a live
// run of the app:
//
// - one panel: the main scene shows exactly one of its panels (the skin
//   preview only over a skin's page);
// - no ad call before consent: nothing reaches the ad SDK before consent
//   has settled with ads allowed;
// - no banner without ads: the banner is up only while consent allows ads;
// - a grant only for what asked: every skin saved to the gallery was asked
//   for, by a direct save of that skin or by a video tapped on that skin's
//   page (or on the download's page, whose grant saves skin 1);
// - every video tap answered: a video comes up within a second, or the
//   grant does; a closed video is followed by its grant;
// - the status line about the add-on on screen: the hand-off line speaks
//   of the add-on the screen shows, not of one exported earlier;
// - the topmost popup closable with the back key: a back key pressed while
//   a popup or overlay of the app is up closes the topmost one;
// - no error without a fault: nothing is logged at error level before the
//   journey has changed the stand-ins or the files.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "automation/session.h"
#include "automation/words.h"
#include "journey.h"

namespace journeys {

// The path of the topmost popup or overlay of the app that is up (home's
// rating popup, a skin's preview, the install guide, the install screen's
// rating popup), or empty when none is.
std::string TopPopup(automation::Session& session);

class Rules {
 public:
  explicit Rules(automation::Session& session);

  // Before a line runs: notes what the user asks for with it.
  void Before(const std::vector<automation::Word>& words);
  // After it: the first rule found broken, if any.
  std::optional<Breach> After(size_t step);

 private:
  // A video asked for by a tap: by a skin's page (1 to 5), by the
  // download's page (0), or from elsewhere (-1).
  struct VideoAsk {
    int page = -1;
    std::int64_t askedAt = 0;
    bool shown = false;
    std::int64_t closedAt = -1;
  };
  struct DirectSave {
    int skin = 0;
    std::int64_t askedAt = 0;
  };
  struct BackPress {
    std::string popup;  // the topmost popup when the key went down
    std::uint64_t frame = 0;
  };

  std::optional<Breach> Broken(size_t step, std::string rule, std::string detail) const;
  std::optional<Breach> ReadTrace(size_t step);
  std::optional<Breach> Granted(size_t step, int skin, const std::string& line);
  std::optional<Breach> OnePanel(size_t step) const;
  std::optional<Breach> BannerOnlyWithAds(size_t step) const;
  std::optional<Breach> VideosAnswered(size_t step);
  std::optional<Breach> StatusLine(size_t step);
  std::optional<Breach> BackClosedPopup(size_t step);

  int PageOnScreen() const;
  int AddonOnScreen() const;
  std::int64_t now() const;

  automation::Session& session_;
  size_t traceRead_ = 0;
  bool consentAllowsAds_ = false;
  bool faulted_ = false;
  std::deque<VideoAsk> videos_;
  std::deque<DirectSave> saves_;
  std::optional<BackPress> back_;
  // The add-on whose export wrote each status line in this visit of the
  // scene, and what the line said before any export.
  std::map<std::string, int> statusWriter_;
  std::map<std::string, std::string> statusBaseline_;
  int scene_ = -1;
};

}  // namespace journeys
