#include "journey_wanderer.h"

#include <algorithm>
#include <utility>

#include "automation/reach.h"
#include "automation/words.h"
#include "journey_rules.h"

namespace journeys {

namespace {

// Changes of the world while the app runs: ads that stop filling or fail
// to show, the gallery's permission, the opener app, the game's folder,
// files that cannot be written, a package cut short, and a consent form
// that can be had again.
const std::vector<std::string> kFaults = {
    "ads fill rewarded off",        "ads fill rewarded on",
    "ads fill interstitial off",    "ads fill interstitial on",
    "ads show-fails rewarded on",   "ads show-fails rewarded off",
    "ads show-fails interstitial on", "ads show-fails interstitial off",
    "gallery permission off",       "gallery permission on",
    "opener app off",               "opener app on",
    "game folder on",               "game folder off",
    "data readonly on",             "data readonly off",
    "disk free 4000",               "disk free unlimited",
    "asset cut 3quellmarjavaJavaCombatRP.mcpack 3000",
    "consent form-error \"\"",
};

const std::vector<std::string> kLanguages = {"ru", "es", "pt", "ar", "de"};

}  // namespace

std::string Wanderer::Wait() {
  // Mostly the pace of a user's taps, now and then a pause long enough for
  // the splashes, the loading, a count or a slow answer to end.
  static const std::vector<std::string> kShort = {"0.02", "0.05", "0.1", "0.2", "0.3", "0.5", "0.8", "1"};
  static const std::vector<std::string> kLong = {"1.5", "2", "3", "5", "8"};
  return "advance " + (Chance(80) ? Pick(kShort) : Pick(kLong));
}

std::vector<std::string> Wanderer::StartProfile() {
  std::vector<std::string> lines;
  if (Chance(30)) lines.push_back("lang " + Pick(kLanguages));
  if (Chance(45)) {
    static const std::vector<std::string> kDelays = {"1", "4", "12", "25", "40"};
    lines.push_back("consent update-delay " + Pick(kDelays));
  }
  // Each setting with its chance in a hundred. A first start shows the
  // consent form unless the profile says otherwise.
  static const std::vector<std::pair<unsigned, std::string>> kSettings = {
      {60, "consent form off"},
      {5, "consent update-error \"Network unreachable\""},
      {6, "consent form-error \"Form unavailable\""},
      {4, "consent ads off"},
      {20, "ads init-delay 8"},
      {20, "ads load-delay 6"},
      {8, "ads fill rewarded off"},
      {8, "ads fill interstitial off"},
      {8, "ads show-fails rewarded on"},
      {5, "ads show-fails interstitial on"},
      {5, "gallery permission off"},
      {10, "opener app off"},
      {15, "game folder on"},
  };
  for (const auto& [percent, line] : kSettings) {
    if (Chance(percent)) lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> Wanderer::TappableButtons(automation::Session& session) const {
  std::vector<std::string> paths;
  for (engine::GameObject* object : session.names().LiveObjects()) {
    if (!object->GetComponent<engine::Button>() || !automation::TapProblem(session, *object).empty()) continue;
    // The path must name this object, not an earlier one of the same path.
    const std::string path = object->path();
    if (path.find('/') == std::string::npos || session.runtime().FindByPath(path) != object) continue;
    paths.push_back(path);
  }
  return paths;
}

const std::string& Wanderer::PickButton(const std::vector<std::string>& buttons) {
  auto weight = [this](const std::string& path) -> std::uint64_t {
    auto found = tapped_.find(path);
    return 12 / (1 + (found == tapped_.end() ? 0 : std::min(found->second, 11u)));
  };
  std::uint64_t total = 0;
  for (const std::string& path : buttons) total += weight(path);
  std::uint64_t roll = Below(total);
  for (const std::string& path : buttons) {
    if (roll < weight(path)) {
      ++tapped_[path];
      return path;
    }
    roll -= weight(path);
  }
  return buttons.back();
}

std::vector<std::string> Wanderer::Next(automation::Session& session) {
  auto& standIns = session.standIns();
  std::vector<std::string> lines;
  if (standIns.ads().shown() != standins::AdStandin::Shown::None) {
    const auto roll = Below(100);
    if (roll < 45) lines.push_back("ad watch");
    else if (roll < 80) lines.push_back("ad close");
  } else if (standIns.consent().formShown()) {
    const auto roll = Below(100);
    if (roll < 55) lines.push_back("consent answer accept");
    else if (roll < 80) lines.push_back("consent answer reject");
  } else {
    const std::vector<std::string> buttons = TappableButtons(session);
    const bool popup = !TopPopup(session).empty();
    const unsigned tap = buttons.empty() ? 0 : 60, back = popup ? 15 : 4, wait = 25, fault = 3, language = 1,
                   pause = 1;
    auto roll = Below(tap + back + wait + fault + language + pause);
    if (roll < tap) {
      lines.push_back("tap " + automation::Quote(PickButton(buttons)));
    } else if ((roll -= tap) < back) {
      lines.push_back("key escape");
    } else if ((roll -= back) < wait) {
      // Only the wait below.
    } else if ((roll -= wait) < fault) {
      lines.push_back(Pick(kFaults));
    } else if ((roll -= fault) < language) {
      lines.push_back("lang " + (Chance(50) ? std::string("en") : Pick(kLanguages)));
    } else {
      lines.push_back("app pause");
      lines.push_back(Wait());
      lines.push_back("app resume");
    }
  }
  lines.push_back(Wait());
  return lines;
}

}  // namespace journeys
