#include "journey_rules.h"

#include <algorithm>
#include <string_view>

#include "automation/fields.h"
#include "automation/names.h"
#include "automation/reach.h"
#include "engine/runtime.h"

namespace journeys {

namespace {

constexpr std::int64_t kSecond = 1'000'000;
// A video tap is answered when the video, or the grant that stands in for
// it, comes within this time; a closed video's grant within the next.
constexpr std::int64_t kVideoAnswerMicros = kSecond;
constexpr std::int64_t kGrantAfterCloseMicros = 3 * kSecond / 2;
// A direct save whose gallery line has not come by then is not waited for.
constexpr std::int64_t kDirectSaveMicros = 3 * kSecond;

constexpr int kMainScene = 2;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The skin (1 to 5) whose picture a gallery line names, or 0.
int SkinOfGalleryLine(std::string_view line) {
  if (!StartsWith(line, "gallery save ") && !StartsWith(line, "gallery refused ") &&
      !StartsWith(line, "log error Gallery:")) {
    return 0;
  }
  constexpr std::string_view kPicture = "quellmarjavaskin";
  const size_t at = line.find(kPicture);
  if (at == std::string_view::npos || at + kPicture.size() >= line.size()) return 0;
  const char digit = line[at + kPicture.size()];
  return digit >= '1' && digit <= '5' ? digit - '0' : 0;
}

std::string PageName(int page) {
  if (page == 0) return "the download's page";
  if (page > 0) return "skin " + std::to_string(page) + "'s page";
  return "no page of a skin or the download";
}

// The skin whose picture the grant asked for by `page` saves.
int SkinGrantedFor(int page) { return page == 0 ? 1 : page; }

}  // namespace

std::string TopPopup(automation::Session& session) {
  // The app's popups and overlays of each scene, from the bottom up.
  static const std::map<int, std::vector<std::string>> kPopups = {
      {kMainScene, {"Canvas/s2/RatPopup", "Canvas/s13", "Canvas/Guide"}},
      {10, {"Canvas/RatPopup"}},
  };
  auto& runtime = session.runtime();
  auto found = kPopups.find(runtime.loadedScene());
  if (found == kPopups.end()) return "";
  std::string top;
  for (const std::string& path : found->second) {
    engine::GameObject* object = runtime.FindByPath(path);
    if (object && object->activeInHierarchy()) top = path;
  }
  return top;
}

Rules::Rules(automation::Session& session) : session_(session) {}

std::int64_t Rules::now() const { return session_.runtime().timeMicros(); }

std::optional<Breach> Rules::Broken(size_t step, std::string rule, std::string detail) const {
  return Breach{step, std::move(rule), std::move(detail)};
}

int Rules::PageOnScreen() const {
  auto& runtime = session_.runtime();
  if (runtime.loadedScene() != kMainScene) return -1;
  auto shown = [&](const std::string& path) {
    engine::GameObject* object = runtime.FindByPath(path);
    return object && object->activeInHierarchy();
  };
  if (shown("Canvas/s14")) return 0;
  for (int skin = 1; skin <= 5; ++skin) {
    if (shown("Canvas/s" + std::to_string(3 + skin))) return skin;
  }
  return -1;
}

int Rules::AddonOnScreen() const {
  switch (session_.runtime().loadedScene()) {
    case 16: return 2;
    case 21: return 3;
    default: break;
  }
  const automation::ValueField mod = automation::FindValueField(engine::TypeRegistry(), "SelectMod.MOD");
  const engine::FieldValue value = mod.field->get(nullptr);
  return std::holds_alternative<int>(value) ? std::get<int>(value) : 0;
}

void Rules::Before(const std::vector<automation::Word>& words) {
  if (words.empty()) return;
  const std::string& command = words[0].text;
  // Any change of the stand-ins or the files may explain an error from then
  // on; only the user's answers and the pace of consent do not.
  static const std::vector<std::string> kFaultCommands = {"ads", "gallery", "opener", "data", "disk", "asset", "game"};
  const bool consentFault = command == "consent" && words.size() > 1 && words[1].text != "answer" &&
                            words[1].text != "form" && words[1].text != "update-delay";
  if (consentFault || std::find(kFaultCommands.begin(), kFaultCommands.end(), command) != kFaultCommands.end()) {
    faulted_ = true;
  }
  if (command == "key") {
    // While a full-screen ad or the consent form is up, the phone's back
    // key goes to them, not to the app.
    auto& standIns = session_.standIns();
    if (standIns.ads().shown() != standins::AdStandin::Shown::None || standIns.consent().formShown()) return;
    if (std::string popup = TopPopup(session_); !popup.empty()) back_ = BackPress{popup, session_.runtime().frameIndex()};
    return;
  }
  if (command != "tap" || words.size() != 2) return;
  engine::GameObject* object = nullptr;
  try {
    object = session_.names().Object(words[1].text);
  } catch (const automation::NameError&) {
    return;  // the line cannot be played; the journey says so
  }
  if (!automation::TapProblem(session_, *object).empty()) return;
  for (const auto& binding : object->GetComponent<engine::Button>()->bindings()) {
    const std::string& call = binding.description;
    if (StartsWith(call, "ISController.ShowRewarded(")) {
      videos_.push_back({PageOnScreen(), now()});
    } else if (StartsWith(call, "SaveSkin.SaveSkinToGallery")) {
      const char digit = call[std::string_view("SaveSkin.SaveSkinToGallery").size()];
      saves_.push_back({digit - '0', now()});
    } else if (StartsWith(call, "down.OpenFile")) {
      const char which = call[std::string_view("down.OpenFile").size()];
      const int addon = which == '1' ? AddonOnScreen() : which - '0';
      const int scene = session_.runtime().loadedScene();
      statusWriter_[scene == kMainScene ? "Canvas/s11/Status" : "Canvas/Hint"] = addon;
    }
  }
}

std::optional<Breach> Rules::After(size_t step) {
  if (const int scene = session_.runtime().loadedScene(); scene != scene_) {
    scene_ = scene;
    statusWriter_.clear();
    statusBaseline_.clear();
  }
  if (auto breach = ReadTrace(step)) return breach;
  if (auto breach = OnePanel(step)) return breach;
  if (auto breach = BannerOnlyWithAds(step)) return breach;
  if (auto breach = VideosAnswered(step)) return breach;
  if (auto breach = StatusLine(step)) return breach;
  return BackClosedPopup(step);
}

std::optional<Breach> Rules::ReadTrace(size_t step) {
  const auto lines = session_.trace().linesFrom(traceRead_);
  traceRead_ += lines.size();
  for (const auto& line : lines) {
    const std::string& text = line.text;
    if (text == "log info TriggerConsentInitialized") consentAllowsAds_ = true;
    if (StartsWith(text, "log error ") && !faulted_) {
      return Broken(step, "no error without a fault", "\"" + text + "\" in a journey that put in no fault");
    }
    if (StartsWith(text, "ads ") && !consentAllowsAds_) {
      return Broken(step, "no ad call before consent", "\"" + text + "\" before consent allowed ads");
    }
    if (const int skin = SkinOfGalleryLine(text)) {
      if (auto breach = Granted(step, skin, text)) return breach;
    }
  }
  return std::nullopt;
}

std::optional<Breach> Rules::Granted(size_t step, int skin, const std::string& line) {
  for (auto it = videos_.begin(); it != videos_.end(); ++it) {
    if (it->page < 0 || SkinGrantedFor(it->page) == skin) {
      videos_.erase(it);
      return std::nullopt;
    }
  }
  for (auto it = saves_.begin(); it != saves_.end(); ++it) {
    if (it->skin == skin) {
      saves_.erase(it);
      return std::nullopt;
    }
  }
  std::string asked;
  for (const VideoAsk& video : videos_) asked += " a video on " + PageName(video.page) + ";";
  for (const DirectSave& save : saves_) asked += " a direct save of skin " + std::to_string(save.skin) + ";";
  if (asked.empty()) asked = " nothing";
  return Broken(step, "a grant only for what asked",
                "\"" + line + "\" saves skin " + std::to_string(skin) + ", but what was asked for was" + asked);
}

std::optional<Breach> Rules::OnePanel(size_t step) const {
  auto& runtime = session_.runtime();
  if (runtime.loadedScene() != kMainScene) return std::nullopt;
  std::vector<std::string> shown;
  bool preview = false;
  for (int n = 1; n <= 14; ++n) {
    engine::GameObject* panel = runtime.FindByPath("Canvas/s" + std::to_string(n));
    if (!panel) return std::nullopt;  // not the main scene's canvas (yet)
    if (!panel->activeSelf()) continue;
    if (n == 13) {
      preview = true;
    } else {
      shown.push_back("s" + std::to_string(n));
    }
  }
  auto list = [&] {
    std::string text;
    for (const auto& name : shown) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? std::string("none") : text;
  };
  if (shown.size() != 1) return Broken(step, "one panel", "panels shown: " + list());
  if (preview && PageOnScreen() < 1) return Broken(step, "one panel", "the skin preview is up over " + list());
  return std::nullopt;
}

std::optional<Breach> Rules::BannerOnlyWithAds(size_t step) const {
  auto& standIns = session_.standIns();
  if (!standIns.ads().bannerVisible()) return std::nullopt;
  if (consentAllowsAds_ && standIns.consent().CanRequestAds()) return std::nullopt;
  return Broken(step, "no banner without ads", "the banner is up while consent does not allow ads");
}

std::optional<Breach> Rules::VideosAnswered(size_t step) {
  const bool videoOnScreen = session_.standIns().ads().shown() == standins::AdStandin::Shown::Rewarded;
  bool seen = false;
  for (VideoAsk& video : videos_) {
    if (video.closedAt >= 0) continue;
    if (videoOnScreen && !seen) {
      // The video on screen is the oldest one still open.
      video.shown = true;
      seen = true;
    } else if (video.shown) {
      video.closedAt = now();
    }
  }
  for (const VideoAsk& video : videos_) {
    if (!video.shown && now() - video.askedAt > kVideoAnswerMicros) {
      return Broken(step, "every video tap answered",
                    "a video tap on " + PageName(video.page) + " brought neither a video nor a grant within 1 s");
    }
    if (video.closedAt >= 0 && now() - video.closedAt > kGrantAfterCloseMicros) {
      return Broken(step, "every video tap answered",
                    "the video asked for on " + PageName(video.page) + " was closed and granted nothing");
    }
  }
  while (!saves_.empty() && now() - saves_.front().askedAt > kDirectSaveMicros) saves_.pop_front();
  return std::nullopt;
}

std::optional<Breach> Rules::StatusLine(size_t step) {
  auto& runtime = session_.runtime();
  const int scene = runtime.loadedScene();
  std::string path;
  if (scene == kMainScene) {
    engine::GameObject* panel = runtime.FindByPath("Canvas/s11");
    if (panel && panel->activeInHierarchy()) path = "Canvas/s11/Status";
  } else if (scene == 11 || scene == 16 || scene == 21) {
    path = "Canvas/Hint";
  }
  engine::GameObject* line = path.empty() ? nullptr : runtime.FindByPath(path);
  if (!line || !line->activeInHierarchy()) return std::nullopt;
  const auto* text = line->GetComponent<engine::Text>();
  if (!text) return std::nullopt;
  const auto writer = statusWriter_.find(path);
  if (writer == statusWriter_.end()) {
    // Before any export of this visit the line says what the screen starts
    // with (a hint, or nothing).
    statusBaseline_.emplace(path, text->text());
    return std::nullopt;
  }
  const auto baseline = statusBaseline_.find(path);
  if (baseline != statusBaseline_.end() && text->text() == baseline->second) return std::nullopt;
  const int onScreen = AddonOnScreen();
  if (writer->second == onScreen) return std::nullopt;
  return Broken(step, "the status line about the add-on on screen",
                "\"" + text->text() + "\" is about add-on " + std::to_string(writer->second) +
                    " while the screen shows add-on " + std::to_string(onScreen));
}

std::optional<Breach> Rules::BackClosedPopup(size_t step) {
  if (!back_ || session_.runtime().frameIndex() <= back_->frame) return std::nullopt;
  const BackPress press = *back_;
  back_.reset();
  engine::GameObject* popup = session_.runtime().FindByPath(press.popup);
  if (!popup || !popup->activeInHierarchy()) return std::nullopt;
  return Broken(step, "the topmost popup closable with the back key",
                "the back key left " + press.popup + " open");
}

}  // namespace journeys
