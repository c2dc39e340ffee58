// The commands of a script: time, the user, the code's own operations, the
// stand-in SDKs, files and faults, and the checks.
#include <cctype>
#include <cmath>
#include <functional>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <optional>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "automation/args.h"
#include "automation/fields.h"
#include "automation/program.h"
#include "automation/reach.h"
#include "automation/script_error.h"
#include "automation/values.h"
#include "desktop/game/level_dat.h"
#include "desktop/game/world_pictures.h"
#include "desktop/packages/pack_installer.h"
#include "desktop/render/layout.h"
#include "desktop/render/screenshot.h"
#include "engine/runtime.h"

namespace automation {

namespace {

namespace fs = std::filesystem;

// 100 000 s of virtual time is more than a day of the app; a larger wait is
// a mistake in the script.
constexpr double kLongestWait = 100000;

double Wait(const Args& args, size_t i) {
  double seconds = args.Seconds(i);
  if (seconds > kLongestWait) args.Wrong("at most 100000 seconds at a time");
  return seconds;
}

engine::GameObject* Object(Session& s, const std::string& name) {
  try {
    return s.names().Object(name);
  } catch (const NameError& e) {
    throw ScriptError(e.what());
  }
}

engine::Component* Live(Session& s, const engine::TypeInfo& type) {
  try {
    return s.names().LiveComponent(type);
  } catch (const NameError& e) {
    throw ScriptError(e.what());
  }
}

// Runs app code the way the player's input does: an exception it throws is
// written to the log, and the app goes on.
void AsTheEngineDoes(const std::string& what, const std::function<void()>& call) {
  try {
    call();
  } catch (const std::exception& e) {
    engine::log::Error("Exception in " + what + ": " + e.what());
  } catch (...) {
    engine::log::Error("Exception in " + what + ": unknown exception");
  }
}

// ---- Time

Action AdvanceCommand(const Args& args) {
  args.Count(1, 1);
  double seconds = Wait(args, 0);
  return [seconds](Session& s) { s.Advance(seconds); };
}

Action FrameCommand(const Args& args) {
  args.Count(0, 1);
  std::int64_t n = args.size() ? args.Count(0, 1, 10'000'000, "a number of frames") : 1;
  return [n](Session& s) {
    for (std::int64_t i = 0; i < n && s.Frame(); ++i) {
    }
  };
}

Action UntilCommand(std::span<const Word> words, const engine::Registry& registry) {
  double within = 60;
  if (words.size() >= 3 && words[words.size() - 2].text == "within" && !words[words.size() - 2].quoted) {
    Args args("until", words.subspan(words.size() - 1), "until EXPECTATION [within SECONDS]");
    within = Wait(args, 0);
    words = words.first(words.size() - 2);
  }
  if (words.empty()) throw ScriptError("until: what to wait for is missing; usage: until EXPECTATION [within SECONDS]");
  Expectation expectation;
  try {
    expectation = ParseExpectation(words, registry);
  } catch (const ScriptError& e) {
    std::string what = e.what();
    if (what.rfind("expect", 0) == 0) what = "until" + what.substr(6);
    throw ScriptError(what);
  }
  return [expectation, within](Session& s) {
    const std::int64_t end = s.EndAfter(within);
    Outcome outcome;
    while (true) {
      outcome = Evaluate(expectation, s, true);
      if (outcome.holds) {
        s.Pass();
        return;
      }
      if (s.NextFrameMicros() > end || !s.Frame()) break;
    }
    s.Fail("until " + expectation.expected + " within " + FormatNumber(within) + " s: found " + outcome.found +
           (s.quit() ? " (the app has quit)" : ""));
  };
}

// ---- The user

Action TapCommand(const Args& args) {
  args.Count(1, 1);
  std::string name = args.text(0);
  return [name](Session& s) {
    engine::GameObject* object = Object(s, name);
    if (std::string problem = TapProblem(s, *object); !problem.empty()) {
      s.Fail("tap " + name + ": " + problem);
      return;
    }
    auto* button = object->GetComponent<engine::Button>();
    AsTheEngineDoes("a tap on " + object->path(), [button] { button->Click(); });
  };
}

Action KeyCommand(const Args& args) {
  args.Count(1, 1);
  args.OneOf(0, {"escape"});
  return [](Session& s) { s.runtime().PressKey(engine::input::Key::Escape); };
}

// Where the finger goes down: the object's centre on the canvas, as the
// window reports pointer positions.
engine::Vector2 ScreenCentre(engine::GameObject* object) {
  render::Point centre = render::LayoutOf(*object).Centre();
  return {static_cast<float>(centre.x), static_cast<float>(centre.y)};
}

Action DragCommand(const Args& args) {
  args.Count(3, 4);
  std::string name = args.text(0);
  auto dx = static_cast<float>(args.Number(1));
  auto dy = static_cast<float>(args.Number(2));
  std::int64_t count = args.size() > 3 ? args.Count(3, 1, 100000, "a number of drag events") : 1;
  return [name, dx, dy, count](Session& s) {
    engine::GameObject* object = Object(s, name);
    std::string problem = Unreachable(s, *object);
    bool handles = false;
    for (auto& component : object->components()) handles = handles || dynamic_cast<engine::DragHandler*>(component.get());
    if (problem.empty() && !handles) problem = "the object has no drag handler";
    if (!problem.empty()) {
      s.Fail("drag " + name + ": " + problem);
      return;
    }
    engine::PointerEventData event;
    event.position = ScreenCentre(object);
    AsTheEngineDoes("a drag on " + object->path(), [&] { s.runtime().BeginDrag(object, event); });
    for (std::int64_t i = 0; i < count; ++i) {
      event.delta = {dx, dy};
      // Positions run down the canvas, movements up.
      event.position.x += dx;
      event.position.y -= dy;
      // The object may go while the drag goes on; the finger then drags
      // nothing.
      engine::GameObject* now = s.runtime().FindByPath(object->path()) == object ? object : nullptr;
      if (now && now->activeInHierarchy()) {
        AsTheEngineDoes("a drag on " + now->path(), [&] { s.runtime().Drag(now, event); });
      }
      if (!s.Frame()) break;
    }
  };
}

Action LangCommand(const Args& args) {
  args.Count(1, 1);
  std::string code = args.text(0);
  bool ok = !code.empty();
  for (unsigned char c : code) ok = ok && (std::isalnum(c) || c == '-' || c == '_');
  if (!ok) args.Wrong("expected a language tag such as en, ru or pt-BR, not " + QuoteAlways(code));
  return [code](Session& s) { s.runtime().SetLanguage(code); };
}

Action PlatformCommand(const Args& args) {
  args.Count(1, 1);
  size_t which = args.OneOf(0, {"android", "editor-windows", "desktop"});
  engine::PlatformKind kind = which == 0   ? engine::PlatformKind::Android
                              : which == 1 ? engine::PlatformKind::EditorWindows
                                           : engine::PlatformKind::Desktop;
  return [kind](Session& s) { s.runtime().SetPlatform(kind); };
}

Action AppCommand(const Args& args) {
  args.Count(1, 1);
  bool pause = args.OneOf(0, {"pause", "resume"}) == 0;
  return [pause](Session& s) { s.runtime().SetPaused(pause); };
}

// ---- The code's own operations

Action CallCommand(const Args& args, const engine::Registry& registry) {
  args.Count(1, 2);
  std::string typeName, opName;
  if (!SplitMember(args.text(0), typeName, opName)) args.Wrong("expected Type.operation, not " + QuoteAlways(args.text(0)));
  const engine::TypeInfo* type = registry.Find(typeName);
  if (!type) args.Wrong("no component type " + typeName);
  const engine::OperationInfo* op = type->FindOperation(opName);
  if (!op) args.Wrong(typeName + " has no operation " + opName);
  std::string full = args.text(0);
  std::string argText = args.size() > 1 ? args.text(1) : "";
  engine::OperationArg value;
  switch (op->arg) {
    case engine::ArgKind::None:
      if (args.size() > 1) args.Wrong(full + " takes no argument");
      break;
    case engine::ArgKind::Object:
      if (args.size() < 2) args.Wrong(full + " takes a NAME (the panel)");
      break;
    case engine::ArgKind::Int:
      if (args.size() < 2) args.Wrong(full + " takes a whole number (the scene)");
      if (auto n = args.Integer(1); n >= INT32_MIN && n <= INT32_MAX) {
        value = static_cast<int>(n);
      } else {
        args.Wrong("the number " + args.text(1) + " is too large");
      }
      break;
    case engine::ArgKind::Bool:
      if (args.size() < 2) args.Wrong(full + " takes true or false");
      value = args.TrueFalse(1);
      break;
  }
  engine::ArgKind kind = op->arg;
  return [type, op, full, argText, value, kind](Session& s) {
    engine::Component* component = Live(s, *type);
    engine::OperationArg arg = value;
    if (kind == engine::ArgKind::Object) arg = Object(s, argText);
    AsTheEngineDoes("call " + full, [&] { op->invoke(component, arg); });
  };
}

Action LoadCommand(const Args& args) {
  args.Count(1, 1);
  int number = static_cast<int>(args.Count(0, 0, INT32_MAX, "a scene number"));
  return [number](Session& s) {
    bool listed = false;
    for (auto& [n, file] : s.runtime().sceneList()) listed = listed || n == number;
    if (!listed) throw ScriptError("load: the scene list has no scene " + std::to_string(number));
    engine::LoadScene(number);
  };
}

Action SetCommand(const Args& args, const engine::Registry& registry) {
  args.Count(2, 2);
  ValueField field;
  engine::FieldValue value;
  try {
    field = FindValueField(registry, args.text(0));
    value = ParseFieldValue(field, args.word(1));
  } catch (const ScriptError& e) {
    args.Wrong(e.what());
  }
  return [field, value](Session& s) {
    engine::Component* owner = nullptr;
    try {
      owner = FieldOwner(s.names(), field);
    } catch (const NameError& e) {
      throw ScriptError(e.what());
    }
    field.field->set(owner, value);
    engine::detail::MarkScreenChanged();
  };
}

Action PlaceCommand(const Args& args) {
  args.Count(2, 2);
  std::string name = args.text(0);
  auto y = static_cast<float>(args.Number(1));
  return [name, y](Session& s) {
    engine::GameObject* object = Object(s, name);
    engine::Vector3 position = object->localPosition();
    position.y = y;
    object->SetLocalPosition(position);
  };
}

Action ShowCommand(const Args& args) {
  args.Count(1, 1);
  std::string name = args.text(0);
  return [name](Session& s) {
    engine::GameObject* object = Object(s, name);
    std::vector<engine::GameObject*> chain;
    for (engine::GameObject* o = object; o; o = o->parent()) chain.push_back(o);
    // From the root down, so that each object wakes once, as part of the
    // first activation that makes it active in the hierarchy.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if (!(*it)->activeSelf()) AsTheEngineDoes("show " + name, [&] { (*it)->SetActive(true); });
    }
  };
}

// ---- The stand-in SDKs

Action AdsCommand(const Args& args) {
  args.Count(1, 3);
  size_t what = args.OneOf(0, {"init-delay", "load-delay", "fill", "show-fails"});
  if (what <= 1) {
    args.Count(2, 2);
    double seconds = Wait(args, 1);
    return [what, seconds](Session& s) {
      auto& settings = s.standIns().ads().settings();
      (what == 0 ? settings.initDelaySeconds : settings.loadDelaySeconds) = seconds;
    };
  }
  args.Count(3, 3);
  if (what == 2) {
    size_t format = args.OneOf(1, {"banner", "interstitial", "rewarded"});
    bool on = args.OnOff(2);
    return [format, on](Session& s) {
      auto& settings = s.standIns().ads().settings();
      (format == 0 ? settings.fillBanner : format == 1 ? settings.fillInterstitial : settings.fillRewarded) = on;
    };
  }
  size_t format = args.OneOf(1, {"interstitial", "rewarded"});
  bool on = args.OnOff(2);
  return [format, on](Session& s) {
    auto& settings = s.standIns().ads().settings();
    (format == 0 ? settings.showFailsInterstitial : settings.showFailsRewarded) = on;
  };
}

Action AdCommand(const Args& args) {
  args.Count(1, 1);
  bool watch = args.OneOf(0, {"close", "watch"}) == 1;
  return [watch](Session& s) {
    auto& ads = s.standIns().ads();
    bool done = false;
    AsTheEngineDoes(watch ? "ad watch" : "ad close", [&] { done = watch ? ads.Watch() : ads.Close(); });
    if (!done) s.Fail(std::string(watch ? "ad watch" : "ad close") + ": no ad is on screen");
  };
}

Action ImpressionCommand(const Args& args) {
  ads::ImpressionData data;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& text = args.text(i);
    size_t eq = text.find('=');
    if (eq == std::string::npos) args.Wrong("expected KEY=VALUE, not " + QuoteAlways(text));
    std::string key = text.substr(0, eq), value = text.substr(eq + 1);
    std::optional<std::string>* slot = key == "unit"       ? &data.adUnit
                                       : key == "network"   ? &data.adNetwork
                                       : key == "placement" ? &data.placement
                                       : key == "instance"  ? &data.instanceName
                                                            : nullptr;
    if (key == "revenue") {
      if (data.revenue) args.Wrong("revenue is given twice");
      auto number = ParseNumber(value);
      if (!number) args.Wrong("revenue takes a number, not " + QuoteAlways(value));
      data.revenue = *number;
      continue;
    }
    if (!slot) args.Wrong("unknown key " + QuoteAlways(key) + " (unit, network, placement, instance, revenue)");
    if (*slot) args.Wrong(key + " is given twice");
    *slot = value;
  }
  return [data](Session& s) {
    AsTheEngineDoes("impression", [&] { s.standIns().ads().ReportImpression(data); });
  };
}

Action ConsentCommand(const Args& args) {
  args.Count(1, 2);
  size_t what = args.OneOf(0, {"form", "update-error", "form-error", "ads", "answer", "update-delay"});
  args.Count(2, 2);
  std::string text = args.text(1);
  switch (what) {
    case 5: {
      double seconds = Wait(args, 1);
      return [seconds](Session& s) { s.standIns().consent().settings().updateDelaySeconds = seconds; };
    }
    case 0: {
      bool on = args.OnOff(1);
      return [on](Session& s) { s.standIns().consent().settings().formRequired = on; };
    }
    case 1: return [text](Session& s) { s.standIns().consent().settings().updateError = text; };
    case 2: return [text](Session& s) { s.standIns().consent().settings().formError = text; };
    case 3: {
      bool on = args.OnOff(1);
      return [on](Session& s) { s.standIns().consent().settings().adsAllowed = on; };
    }
    default: {
      bool accept = args.OneOf(1, {"accept", "reject"}) == 0;
      return [accept](Session& s) {
        bool answered = false;
        AsTheEngineDoes("consent answer", [&] {
          answered = s.standIns().consent().Answer(accept ? standins::ConsentAnswer::Accepted
                                                          : standins::ConsentAnswer::Rejected);
        });
        if (!answered) s.Fail(std::string("consent answer ") + (accept ? "accept" : "reject") + ": no form is on screen");
      };
    }
  }
}

Action GalleryCommand(const Args& args) {
  args.Count(2, 2);
  args.OneOf(0, {"permission"});
  bool on = args.OnOff(1);
  return [on](Session& s) { s.standIns().gallery().settings().permissionGranted = on; };
}

// Whether an app is registered for add-on packages, and which app takes
// them: the game (as on a phone with Minecraft), another app by the name
// the desktop shows, or one whose name the desktop does not tell.
Action OpenerCommand(const Args& args) {
  args.Count(2, 2);
  if (args.OneOf(0, {"app", "takes"}) == 0) {
    bool on = args.OnOff(1);
    return [on](Session& s) { s.standIns().opener().settings().appAvailable = on; };
  }
  const std::string taker = args.text(1);
  if (taker.empty()) args.Wrong("opener takes: the app's name is empty");
  std::optional<standins::DefaultApp> app;
  if (taker == "game") app = standins::DefaultApp{"Minecraft", "", true};
  else if (taker != "unknown") app = standins::DefaultApp{taker, "", false};
  return [app](Session& s) { s.standIns().opener().settings().recordedApp = app; };
}

// ---- Files and faults

// A world's folder by default: its name's letters and digits, as a name a
// script can write in `expect file game/minecraftWorlds/...`.
std::string WorldFolderFor(const std::string& name) {
  std::string folder;
  for (unsigned char c : name) folder += std::isalnum(c) ? static_cast<char>(c) : '_';
  return folder.empty() ? "world" : folder;
}

// The game's folder of the script: made empty, as a freshly installed game
// has it, or removed with all in it; a world made in it (each newer than
// the ones before); or a game client process in the script's process
// folder, as when the game runs.
fs::path AssetPath(Session& s, const std::string& name);
void CheckAssetName(const Args& args, size_t i);

// The packs of an asset package put into the game's folder by the app's
// installer, with their manifests then saying VERSION: an older (or newer)
// release of them, as a player may have installed it before.
Action GamePackCommand(const Args& args) {
  const std::string package = args.text(1);
  const std::string version = args.text(2);
  std::vector<long long> numbers;
  {
    std::stringstream parts(version);
    for (std::string part; std::getline(parts, part, '.');) {
      if (part.empty() || part.find_first_not_of("0123456789") != std::string::npos || part.size() > 9) {
        args.Wrong("game pack: " + QuoteAlways(version) + " is not a version such as 1.0.0");
      }
      numbers.push_back(std::stoll(part));
    }
  }
  if (numbers.size() != 3) args.Wrong("game pack: " + QuoteAlways(version) + " is not a version such as 1.0.0");
  CheckAssetName(args, 1);
  return [package, numbers](Session& s) {
    const fs::path game = s.folders().game();
    std::error_code error;
    fs::create_directories(game, error);
    const auto report = packages::InstallPackage(AssetPath(s, package).string(), game.string());
    if (report.result != packages::InstallReport::Result::Installed) {
      throw ScriptError("game pack: " + package + " was not installed: " + report.detail);
    }
    for (const packages::PackOutcome& pack : report.packs) {
      const fs::path manifest = game / pack.place / "manifest.json";
      std::ifstream in(manifest, std::ios::binary);
      nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
      if (json.is_discarded() || !json.contains("header")) throw ScriptError("game pack: cannot read " + manifest.string());
      json["header"]["version"] = numbers;
      in.close();
      std::ofstream(manifest, std::ios::binary | std::ios::trunc) << json.dump(2);
    }
  };
}

Action GameCommand(const Args& args) {
  if (args.size() > 0 && args.text(0) == "pack") {
    args.Count(3, 3);
    return GamePackCommand(args);
  }
  args.Count(2, 3);
  const size_t what = args.OneOf(0, {"folder", "world", "running", "launcher"});
  if (what == 3) {
    args.Count(2, 2);
    const bool on = args.OnOff(1);
    // The launcher's program, as its package installs it; never started,
    // since scripts start no programs.
    return [on](Session& s) {
      const fs::path program = s.folders().programs() / "mcpelauncher-ui-qt";
      std::error_code error;
      if (on) {
        fs::create_directories(program.parent_path(), error);
        std::ofstream(program) << "#!/bin/sh\nexit 0\n";
        fs::permissions(program, fs::perms::owner_all, error);
      } else {
        fs::remove(program, error);
      }
      if (error) throw ScriptError("game launcher: " + error.message());
    };
  }
  if (what == 1) {
    const std::string name = args.text(1);
    const std::string folder = args.size() > 2 ? args.text(2) : WorldFolderFor(name);
    if (const std::string problem = engine::files::FileNameProblem(folder); !problem.empty()) {
      args.Wrong("world folder " + QuoteAlways(folder) + ": " + problem);
    }
    return [name, folder](Session& s) {
      const fs::path worlds = s.folders().game() / "minecraftWorlds";
      std::error_code error;
      fs::create_directories(worlds / folder / "db", error);
      if (error) throw ScriptError("game world: " + error.message());
      std::size_t older = 0;
      for (const auto& item : fs::directory_iterator(worlds, error)) older += item.path().filename() != folder;
      // A day after the world made before it, as if played since.
      const auto level = game::LevelDatBytes(name, 1700000000 + 86400 * static_cast<long long>(older));
      std::ofstream(worlds / folder / "level.dat", std::ios::binary)
          .write(reinterpret_cast<const char*>(level.data()), static_cast<std::streamsize>(level.size()));
      std::ofstream(worlds / folder / "levelname.txt", std::ios::binary) << name;
      // Its picture, as the game takes one when the world is left: sky over
      // hills, in colours of the world's own.
      const auto shade = static_cast<std::uint8_t>(std::hash<std::string>{}(name) % 96);
      constexpr int kWidth = 128, kHeight = 72;
      std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
          const bool ground = y > 44 + static_cast<int>(6 * std::sin((x + shade) / 11.0));
          std::uint8_t* pixel = &rgb[static_cast<std::size_t>((y * kWidth + x) * 3)];
          pixel[0] = ground ? static_cast<std::uint8_t>(60 + shade / 2) : static_cast<std::uint8_t>(110 + y);
          pixel[1] = ground ? static_cast<std::uint8_t>(140 + shade / 3) : static_cast<std::uint8_t>(160 + y);
          pixel[2] = ground ? static_cast<std::uint8_t>(50) : static_cast<std::uint8_t>(230);
        }
      }
      if (!game::WriteJpeg((worlds / folder / "world_icon.jpeg").string(), kWidth, kHeight, rgb)) {
        throw ScriptError("game world: cannot write the world's picture");
      }
    };
  }
  args.Count(2, 2);
  const bool on = args.OneOf(1, {"on", "off"}) == 0;
  if (what == 2) {
    return [on](Session& s) {
      const fs::path process = s.folders().processes() / "4242";
      std::error_code error;
      if (on) {
        fs::create_directories(process, error);
        std::ofstream(process / "cmdline", std::ios::binary) << std::string("/usr/bin/mcpelauncher-client\0", 29);
      } else {
        fs::remove_all(process, error);
      }
      if (error) throw ScriptError("game running: " + error.message());
    };
  }
  return [on](Session& s) {
    const fs::path game = s.folders().game();
    std::error_code error;
    if (on) fs::create_directories(game, error);
    else fs::remove_all(game, error);
    if (error) throw ScriptError(std::string("game folder: ") + error.message());
  };
}

fs::path AssetPath(Session& s, const std::string& name) {
  try {
    return s.folders().Asset(name);
  } catch (const FolderError& e) {
    throw ScriptError(e.what());
  }
}

void CheckAssetName(const Args& args, size_t i) {
  try {
    InsidePath(args.text(i), "");
  } catch (const FolderError& e) {
    args.Wrong(e.what());
  }
}

Action AssetCommand(const Args& args) {
  args.Count(1, 3);
  size_t what = args.OneOf(0, {"remove", "put", "copy", "cut"});
  args.Count(what == 0 ? 2 : 3, what == 0 ? 2 : 3);
  CheckAssetName(args, 1);
  std::string name = args.text(1);
  if (what == 0) {
    return [name](Session& s) {
      fs::path path = AssetPath(s, name);
      std::error_code error;
      if (!fs::exists(fs::symlink_status(path, error))) throw ScriptError("asset remove: there is no asset " + name);
      fs::remove_all(path, error);
      if (error) throw ScriptError("asset remove " + name + ": " + error.message());
    };
  }
  if (what == 1) {
    std::int64_t bytes = args.Count(2, 0, std::int64_t{1} << 30, "a number of bytes");
    return [name, bytes](Session& s) {
      fs::path path = AssetPath(s, name);
      std::error_code error;
      fs::create_directories(path.parent_path(), error);
      // The same name gives the same bytes on every run.
      std::seed_seq seed(name.begin(), name.end());
      std::mt19937 random(seed);
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      // In pieces, so that a large asset never sits in memory whole.
      std::string chunk;
      for (std::int64_t left = bytes; left > 0 && out;) {
        chunk.resize(static_cast<size_t>(std::min<std::int64_t>(left, 64 * 1024)));
        for (auto& c : chunk) c = static_cast<char>(random() & 0xff);
        out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        left -= static_cast<std::int64_t>(chunk.size());
      }
      out.close();
      if (!out) throw ScriptError("asset put " + name + ": cannot write " + path.string());
    };
  }
  if (what == 3) {
    // A file cut short, as a broken download or a damaged install leaves it.
    std::int64_t bytes = args.Count(2, 0, std::int64_t{1} << 40, "a number of bytes");
    return [name, bytes](Session& s) {
      fs::path path = AssetPath(s, name);
      std::error_code error;
      if (!fs::is_regular_file(path, error)) throw ScriptError("asset cut: there is no asset file " + name);
      if (static_cast<std::uintmax_t>(bytes) < fs::file_size(path, error)) fs::resize_file(path, static_cast<std::uintmax_t>(bytes), error);
      if (error) throw ScriptError("asset cut " + name + ": " + error.message());
    };
  }
  CheckAssetName(args, 2);
  std::string from = args.text(2);
  return [name, from](Session& s) {
    fs::path source = AssetPath(s, from), target = AssetPath(s, name);
    std::error_code error;
    if (!fs::is_regular_file(source, error)) throw ScriptError("asset copy: there is no asset file " + from);
    fs::create_directories(target.parent_path(), error);
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    if (error) throw ScriptError("asset copy " + name + " " + from + ": " + error.message());
  };
}

Action DataCommand(const Args& args) {
  args.Count(2, 2);
  args.OneOf(0, {"readonly"});
  bool on = args.OnOff(1);
  return [on](Session& s) {
    engine::FileFaults faults = s.runtime().fileFaults();
    faults.dataReadOnly = on;
    s.runtime().SetFileFaults(faults);
  };
}

Action DiskCommand(const Args& args) {
  args.Count(2, 2);
  args.OneOf(0, {"free"});
  std::optional<std::uint64_t> bytes;
  if (args.text(1) != "unlimited") {
    bytes = static_cast<std::uint64_t>(args.Count(1, 0, INT64_MAX, "a number of bytes or unlimited"));
  }
  return [bytes](Session& s) {
    engine::FileFaults faults = s.runtime().fileFaults();
    faults.diskFreeBytes = bytes;
    s.runtime().SetFileFaults(faults);
  };
}

// ---- Checks

Action ExpectCommand(std::span<const Word> words, const engine::Registry& registry) {
  Expectation expectation = ParseExpectation(words, registry);
  return [expectation](Session& s) {
    Outcome outcome = Evaluate(expectation, s, false);
    if (outcome.holds) {
      s.Pass();
    } else {
      s.Fail("expected " + expectation.expected + ", found " + outcome.found);
    }
  };
}

Action ScreenshotCommand(const Args& args) {
  args.Count(1, 1);
  std::string file = args.text(0);
  return [file](Session& s) {
    try {
      render::SaveScreenshot(s.host(), file);
    } catch (const std::exception& e) {
      throw ScriptError(std::string("screenshot ") + file + ": " + e.what());
    }
  };
}

}  // namespace

Action ParseCommand(std::span<const Word> words, const engine::Registry& registry) {
  if (words.empty()) throw ScriptError("empty command");
  const std::string& name = words[0].text;
  auto rest = words.subspan(1);
  auto args = [&](const char* usage) { return Args(name, rest, usage); };
  if (words[0].quoted) throw ScriptError("a command is a plain word, not the quoted " + QuoteAlways(name));
  if (name == "advance") return AdvanceCommand(args("advance SECONDS"));
  if (name == "frame") return FrameCommand(args("frame [N]"));
  if (name == "until") return UntilCommand(rest, registry);
  if (name == "tap") return TapCommand(args("tap NAME"));
  if (name == "key") return KeyCommand(args("key escape"));
  if (name == "drag") return DragCommand(args("drag NAME DX DY [COUNT]"));
  if (name == "lang") return LangCommand(args("lang CODE"));
  if (name == "platform") return PlatformCommand(args("platform android|editor-windows|desktop"));
  if (name == "app") return AppCommand(args("app pause|resume"));
  if (name == "call") return CallCommand(args("call Type.operation [ARG]"), registry);
  if (name == "load") return LoadCommand(args("load N"));
  if (name == "set") return SetCommand(args("set Type.field VALUE"), registry);
  if (name == "place") return PlaceCommand(args("place NAME Y"));
  if (name == "show") return ShowCommand(args("show NAME"));
  if (name == "ads") {
    return AdsCommand(args("ads init-delay|load-delay SECONDS, ads fill banner|interstitial|rewarded on|off, "
                           "ads show-fails interstitial|rewarded on|off"));
  }
  if (name == "ad") return AdCommand(args("ad close|watch"));
  if (name == "impression") {
    return ImpressionCommand(args("impression [unit=TEXT] [network=TEXT] [placement=TEXT] [instance=TEXT] [revenue=NUMBER]"));
  }
  if (name == "consent") {
    return ConsentCommand(args("consent form|ads on|off, consent update-error|form-error TEXT, "
                               "consent update-delay SECONDS, consent answer accept|reject"));
  }
  if (name == "gallery") return GalleryCommand(args("gallery permission on|off"));
  if (name == "opener") return OpenerCommand(args("opener app on|off, opener takes game|unknown|NAME"));
  if (name == "game") {
    return GameCommand(
        args("game folder on|off, game world NAME [FOLDER], game running on|off, game launcher on|off, game pack "
             "PACKAGE VERSION"));
  }
  if (name == "asset") return AssetCommand(args("asset remove NAME, asset put NAME BYTES, asset copy NAME FROM, asset cut NAME BYTES"));
  if (name == "data") return DataCommand(args("data readonly on|off"));
  if (name == "disk") return DiskCommand(args("disk free BYTES|unlimited"));
  if (name == "expect") return ExpectCommand(rest, registry);
  if (name == "screenshot") return ScreenshotCommand(args("screenshot FILE"));
  throw ScriptError("unknown command " + QuoteAlways(name));
}

}  // namespace automation
