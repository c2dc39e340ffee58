// The checks of `expect` and `until`.
#include <cmath>
#include <fstream>
#include <iterator>

#include "automation/args.h"
#include "automation/fields.h"
#include "automation/program.h"
#include "automation/script_error.h"
#include "automation/trace_log.h"
#include "automation/values.h"
#include "desktop/render/covering.h"
#include "desktop/render/host_overlays.h"
#include "platform/engine/color.h"

namespace automation {

namespace {

namespace fs = std::filesystem;

Outcome Holds(bool holds, std::string found) { return {holds, std::move(found)}; }

template <class T>
T& ComponentOn(engine::GameObject* object, const std::string& name, const char* typeName) {
  T* component = object->GetComponent<T>();
  if (!component) throw ScriptError(name + " (" + object->path() + ") has no " + typeName);
  return *component;
}

Expectation ActiveFlag(const Args& args, bool wanted) {
  args.Count(2, 2);
  std::string name = args.text(1);
  return {std::string(wanted ? "active" : "inactive") + " " + name, [name, wanted](Session& s) {
            engine::GameObject* object = s.names().Object(name);
            bool active = object->activeSelf();
            return Holds(active == wanted, active ? "active" : "inactive");
          }};
}

Expectation TextIs(const Args& args) {
  args.Count(3, 3);
  std::string name = args.text(1), wanted = args.text(2);
  return {"text " + QuoteAlways(wanted), [name, wanted](Session& s) {
            auto& text = ComponentOn<engine::Text>(s.names().Object(name), name, "Text");
            return Holds(text.text() == wanted, "text " + QuoteAlways(text.text()));
          }};
}

// A text that holds a part the script cannot know in full (a temporary
// folder, a version): `*` matches any run of characters, as in traces.
Expectation TextLike(const Args& args) {
  args.Count(3, 3);
  std::string name = args.text(1), pattern = args.text(2);
  return {"text like " + QuoteAlways(pattern), [name, pattern](Session& s) {
            auto& text = ComponentOn<engine::Text>(s.names().Object(name), name, "Text");
            return Holds(MatchesPattern(pattern, text.text()), "text " + QuoteAlways(text.text()));
          }};
}

Expectation FillIs(const Args& args) {
  args.Count(3, 3);
  std::string name = args.text(1);
  double wanted = args.Number(2);
  return {"fill " + FormatNumber(wanted), [name, wanted](Session& s) {
            auto& image = ComponentOn<engine::Image>(s.names().Object(name), name, "Image");
            double fill = image.fillAmount();
            return Holds(std::fabs(fill - wanted) <= 1e-6, "fill " + FormatNumber(static_cast<float>(fill)));
          }};
}

// The object's local position along one axis, within 1e-4.
Expectation PositionIs(const Args& args, char axis) {
  args.Count(3, 3);
  std::string name = args.text(1);
  double wanted = args.Number(2);
  const std::string label(1, axis);
  return {label + " " + FormatNumber(wanted), [name, wanted, axis, label](Session& s) {
            const engine::Vector3 position = s.names().Object(name)->localPosition();
            const double found = axis == 'x' ? position.x : position.y;
            return Holds(std::fabs(found - wanted) <= 1e-4, label + " " + FormatNumber(static_cast<float>(found)));
          }};
}

Expectation ColorIs(const Args& args) {
  args.Count(3, 3);
  std::string name = args.text(1);
  const std::string text = args.text(2);
  auto wanted = engine::ParseColor(text);
  if (!wanted) args.Wrong("expected a colour (" + std::string(engine::kColorForms) + "), not " + QuoteAlways(text));
  // A colour written without an alpha leaves the alpha out of the comparison.
  bool withAlpha = text.front() == '#' && (text.size() == 9 || text.size() == 5);
  engine::Color color = *wanted;
  return {"colour " + args.text(2), [name, color, withAlpha](Session& s) {
            auto& graphic = ComponentOn<engine::Graphic>(s.names().Object(name), name, "Image, RawImage or Text");
            engine::Color found = graphic.color();
            bool same = ChannelByte(found.r) == ChannelByte(color.r) && ChannelByte(found.g) == ChannelByte(color.g) &&
                        ChannelByte(found.b) == ChannelByte(color.b) &&
                        (!withAlpha || ChannelByte(found.a) == ChannelByte(color.a));
            return Holds(same, "colour " + FormatColor(found));
          }};
}

Expectation FieldIs(const Args& args, const engine::Registry& registry) {
  args.Count(3, 3);
  ValueField field;
  engine::FieldValue wanted;
  try {
    field = FindValueField(registry, args.text(1));
    wanted = ParseFieldValue(field, args.word(2));
  } catch (const ScriptError& e) {
    args.Wrong(e.what());
  }
  return {field.name + " = " + FormatValue(wanted), [field, wanted](Session& s) {
            engine::FieldValue value = field.field->get(FieldOwner(s.names(), field));
            return Holds(SameValue(value, wanted), field.name + " = " + FormatValue(value));
          }};
}

std::string LastMatchNote(Session& s) {
  auto cursor = s.trace().cursorLine();
  if (!cursor) return "";
  return " after the line " + QuoteAlways(cursor->text) + " at" + FormatTime(cursor->timeMicros);
}

Expectation TraceHas(const Args& args) {
  args.Count(2, 2);
  std::string pattern = args.text(1);
  return {"a trace line " + QuoteAlways(pattern), [pattern](Session& s) {
            std::string note = LastMatchNote(s);
            if (s.trace().Advance(pattern)) return Holds(true, "");
            return Holds(false, "no such line" + note);
          }};
}

Expectation TraceLacks(const Args& args) {
  args.Count(2, 2);
  std::string pattern = args.text(1);
  return {"no trace line " + QuoteAlways(pattern), [pattern](Session& s) {
            if (auto line = s.trace().FindAfterCursor(pattern)) {
              return Holds(false, QuoteAlways(line->text) + " at" + FormatTime(line->timeMicros) + LastMatchNote(s));
            }
            return Holds(true, "");
          }};
}

bool ReadAll(const fs::path& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

fs::path Resolve(Session& s, const std::string& path) {
  try {
    return s.folders().Resolve(path);
  } catch (const FolderError& e) {
    throw ScriptError(e.what());
  }
}

void CheckPath(const Args& args, size_t i) {
  const std::string& path = args.text(i);
  for (std::string_view prefix : {"data/", "gallery/", "assets/", "game/"}) {
    if (path.rfind(prefix, 0) == 0) {
      if (path.size() == prefix.size()) args.Wrong(QuoteAlways(path) + " names a folder, not a file");
      try {
        InsidePath(std::string_view(path).substr(prefix.size()), "");
      } catch (const FolderError& e) {
        args.Wrong(e.what());
      }
      return;
    }
  }
  args.Wrong(QuoteAlways(path) + ": a path must start with data/, gallery/, assets/ or game/");
}

Expectation FileExists(const Args& args) {
  args.Count(2, 4);
  CheckPath(args, 1);
  std::string path = args.text(1);
  if (args.size() == 2) {
    return {"a file " + path, [path](Session& s) {
              std::error_code error;
              fs::path file = Resolve(s, path);
              if (fs::is_regular_file(file, error)) return Holds(true, "");
              return Holds(false, fs::exists(file, error) ? "something that is not a file" : "no file");
            }};
  }
  if (args.size() == 4 && args.text(2) == "holding") {
    std::string part = args.text(3);
    return {"a file " + path + " holding " + QuoteAlways(part), [path, part](Session& s) {
              std::string bytes;
              if (!ReadAll(Resolve(s, path), bytes)) return Holds(false, "no readable file " + path);
              if (bytes.find(part) != std::string::npos) return Holds(true, "");
              return Holds(false, "a file of " + std::to_string(bytes.size()) + " bytes without it");
            }};
  }
  if (args.size() != 4 || args.text(2) != "same-as") {
    args.Wrong("usage: expect file PATH [same-as PATH | holding TEXT]");
  }
  CheckPath(args, 3);
  std::string other = args.text(3);
  return {"a file " + path + " with the bytes of " + other, [path, other](Session& s) {
            std::string a, b;
            if (!ReadAll(Resolve(s, path), a)) return Holds(false, "no readable file " + path);
            if (!ReadAll(Resolve(s, other), b)) return Holds(false, "no readable file " + other);
            if (a == b) return Holds(true, "");
            size_t at = 0;
            while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
            return Holds(false, path + " has " + std::to_string(a.size()) + " bytes, " + other + " has " +
                                    std::to_string(b.size()) + ", first difference at byte " + std::to_string(at));
          }};
}

Expectation FileMissing(const Args& args) {
  args.Count(2, 2);
  CheckPath(args, 1);
  std::string path = args.text(1);
  return {"no file " + path, [path](Session& s) {
            std::error_code error;
            fs::path file = Resolve(s, path);
            if (!fs::exists(file, error)) return Holds(true, "");
            return Holds(false, "a file of " + std::to_string(fs::is_regular_file(file, error) ? fs::file_size(file, error) : 0) +
                                    " bytes");
          }};
}

Expectation SceneIs(const Args& args) {
  args.Count(2, 2);
  auto wanted = args.Integer(1);
  return {"scene " + std::to_string(wanted), [wanted](Session& s) {
            int scene = s.runtime().loadedScene();
            return Holds(scene == wanted, "scene " + std::to_string(scene));
          }};
}

std::string OnScreen(Session& s) {
  std::string out;
  auto add = [&](const char* what) { out += (out.empty() ? "" : " and ") + std::string(what); };
  auto& ads = s.standIns().ads();
  if (ads.shown() == standins::AdStandin::Shown::Interstitial) add("interstitial");
  if (ads.shown() == standins::AdStandin::Shown::Rewarded) add("rewarded");
  if (s.standIns().consent().formShown()) add("consent");
  if (ads.bannerVisible()) add("banner");
  return out.empty() ? "none" : out;
}

Expectation ShownIs(const Args& args) {
  args.Count(2, 2);
  size_t which = args.OneOf(1, {"interstitial", "rewarded", "consent", "banner", "none"});
  return {"shown " + args.text(1), [which](Session& s) {
            auto& ads = s.standIns().ads();
            bool holds = false;
            switch (which) {
              case 0: holds = ads.shown() == standins::AdStandin::Shown::Interstitial; break;
              case 1: holds = ads.shown() == standins::AdStandin::Shown::Rewarded; break;
              case 2: holds = s.standIns().consent().formShown(); break;
              case 3: holds = ads.bannerVisible(); break;
              default: holds = OnScreen(s) == "none"; break;
            }
            return Holds(holds, "shown " + OnScreen(s));
          }};
}

// What keeps the user from seeing the whole object; empty when nothing
// does.
std::string HiddenPart(Session& s, engine::GameObject* object) {
  if (!object->activeInHierarchy()) return "not shown";
  const render::Box box = render::LayoutOf(*object);
  const render::Box canvas = render::CanvasBox();
  if (box.x < canvas.x || box.y < canvas.y || box.x + box.w > canvas.x + canvas.w ||
      box.y + box.h > canvas.y + canvas.h) {
    return "cut by the screen's edge";
  }
  const render::OverlayScene overlays = render::ComposeOverlays(render::OverlaySourcesOf(s.host()));
  if (overlays.ad != render::FullScreenAd::None) return "under the full-screen ad";
  if (overlays.consent != render::ConsentForm::None) return "under the consent form";
  if (overlays.share.shown) return "under the share sheet";
  const render::Box banner = render::BannerBox();
  if (overlays.banner && box.y < banner.y + banner.h && banner.y < box.y + box.h) return "under the banner";
  if (const engine::GameObject* over = render::DrawnOver(s.runtime().roots(), *object)) {
    return "covered by " + over->path();
  }
  return "";
}

Expectation Uncovered(const Args& args) {
  args.Count(2, 2);
  std::string name = args.text(1);
  return {"uncovered", [name](Session& s) {
            const std::string hidden = HiddenPart(s, s.names().Object(name));
            return Holds(hidden.empty(), hidden.empty() ? "uncovered" : hidden);
          }};
}

}  // namespace

Expectation ParseExpectation(std::span<const Word> words, const engine::Registry& registry) {
  if (words.empty()) throw ScriptError("expect: what to expect is missing");
  const std::string& kind = words[0].text;
  const std::string usage = "expect " + kind + " ...";
  Args args("expect " + kind, words, usage);
  if (kind == "active") return ActiveFlag(Args("expect active", words, "expect active NAME"), true);
  if (kind == "inactive") return ActiveFlag(Args("expect inactive", words, "expect inactive NAME"), false);
  if (kind == "text") return TextIs(Args("expect text", words, "expect text NAME TEXT"));
  if (kind == "text-like") return TextLike(Args("expect text-like", words, "expect text-like NAME PATTERN"));
  if (kind == "fill") return FillIs(Args("expect fill", words, "expect fill NAME NUMBER"));
  if (kind == "x") return PositionIs(Args("expect x", words, "expect x NAME NUMBER"), 'x');
  if (kind == "y") return PositionIs(Args("expect y", words, "expect y NAME NUMBER"), 'y');
  if (kind == "color") return ColorIs(Args("expect color", words, "expect color NAME #RRGGBB"));
  if (kind == "field") return FieldIs(Args("expect field", words, "expect field Type.field VALUE"), registry);
  if (kind == "trace") return TraceHas(Args("expect trace", words, "expect trace PATTERN"));
  if (kind == "no-trace") return TraceLacks(Args("expect no-trace", words, "expect no-trace PATTERN"));
  if (kind == "file") return FileExists(Args("expect file", words, "expect file PATH [same-as PATH | holding TEXT]"));
  if (kind == "no-file") return FileMissing(Args("expect no-file", words, "expect no-file PATH"));
  if (kind == "scene") return SceneIs(Args("expect scene", words, "expect scene N"));
  if (kind == "uncovered") return Uncovered(Args("expect uncovered", words, "expect uncovered NAME"));
  if (kind == "shown") {
    return ShownIs(Args("expect shown", words, "expect shown interstitial|rewarded|consent|banner|none"));
  }
  throw ScriptError("expect: unknown check " + QuoteAlways(kind) +
                    " (active, inactive, text, text-like, fill, x, y, color, field, trace, no-trace, file, no-file, scene, shown, "
                    "uncovered)");
}

Outcome Evaluate(const Expectation& expectation, Session& session, bool waiting) {
  try {
    return expectation.test(session);
  } catch (const NameError& e) {
    if (waiting && e.nothing()) return {false, e.what()};
    throw ScriptError(e.what());
  }
}

}  // namespace automation
