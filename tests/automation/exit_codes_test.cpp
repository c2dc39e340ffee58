// The closing line, the exit codes and the script errors, each with the
// file and line it names.
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "script_fixture.h"

namespace {

class ExitCodes : public ScriptTest {};

TEST_F(ExitCodes, ClosingLineCountsExpectations) {
  const struct {
    const char* script;
    int code;
    const char* closing;
  } cases[] = {
      {"", 0, "0 passed, 0 failed"},
      {"# nothing but a comment\n\n", 0, "0 passed, 0 failed"},
      {"expect scene 0", 0, "1 passed, 0 failed"},
      {"expect scene 3", 1, "0 passed, 1 failed"},
      // A failed check does not stop the script.
      {"expect scene 0\nexpect scene 3\nexpect scene 0\n", 1, "2 passed, 1 failed"},
      // A script error stops it, with what had passed so far.
      {"expect scene 0\ntap NoSuchThing\nexpect scene 0\n", 2, "1 passed, 0 failed"},
      // A wrong script does not start at all.
      {"expect scene 0\nbogus\n", 2, "0 passed, 0 failed"},
      // A failed tap is a failed check; a tap that works is not counted.
      {"tap Go\ntap Plain\n", 1, "0 passed, 1 failed"},
      {"until scene 0\nuntil scene 3 within 0.1\n", 1, "1 passed, 1 failed"},
  };
  for (const auto& c : cases) {
    ScriptResult result = Run(c.script);
    EXPECT_EQ(result.code, c.code) << c.script << "\n" << result.out << result.err;
    EXPECT_EQ(LastLine(result.out), c.closing) << c.script;
  }
}

TEST_F(ExitCodes, FailedExpectationSaysWhatWasExpectedAndFound) {
  ScriptResult result = Run("expect scene 0\n\nexpect text Label Hello\n");
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.out.find(At(3) + "FAIL expected text \"Hello\", found text \"Hello  \""), std::string::npos)
      << result.out;
}

// Errors found when the script is read: every wrong line is reported, and
// nothing runs.
TEST_F(ExitCodes, ReadingErrorsNameTheLine) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"bogus 1", "unknown command \"bogus\""},
      {"\"advance\" 1", "a command is a plain word"},
      {"x \"open", "a quoted argument is not closed"},
      {"advance", "advance: too few arguments; usage: advance SECONDS"},
      {"advance 1 2", "advance: too many arguments"},
      {"advance soon", "advance: expected a number of seconds (0 or more), not \"soon\""},
      {"advance -1", "advance: expected a number of seconds"},
      {"advance 1000000", "advance: at most 100000 seconds at a time"},
      {"frame 0", "frame: expected a number of frames, a whole number from 1"},
      {"frame 1.5", "frame: expected a number of frames"},
      {"until", "until: what to wait for is missing"},
      {"until scene 0 within soon", "until: expected a number of seconds"},
      {"until sky blue", "until: unknown check \"sky\""},
      {"until scene", "until scene: too few arguments; usage: expect scene N"},
      {"tap", "tap: too few arguments; usage: tap NAME"},
      {"key space", "key: expected escape, not \"space\""},
      {"drag Pad 1", "drag: too few arguments; usage: drag NAME DX DY [COUNT]"},
      {"drag Pad one 1", "drag: expected a number, not \"one\""},
      {"drag Pad 1 1 0", "drag: expected a number of drag events, a whole number from 1"},
      {"lang \"e n\"", "lang: expected a language tag"},
      {"platform ios", "platform: expected android, editor-windows or desktop, not \"ios\""},
      {"app sleep", "app: expected pause or resume, not \"sleep\""},
      {"call Probe", "call: expected Type.operation, not \"Probe\""},
      {"call Nope.Count", "call: no component type Nope"},
      {"call Probe.Nope", "call: Probe has no operation Nope"},
      {"call Probe.Count 1", "call: Probe.Count takes no argument"},
      {"call Probe.Go", "call: Probe.Go takes a whole number (the scene)"},
      {"call Probe.Go two", "call: expected a whole number"},
      {"call Probe.Flip yes", "call: expected true or false, not \"yes\""},
      {"call Probe.Show", "call: Probe.Show takes a NAME (the panel)"},
      {"load", "load: too few arguments"},
      {"load -1", "load: expected a scene number"},
      {"set Probe.count", "set: too few arguments; usage: set Type.field VALUE"},
      {"set Probe.count many", "set: Probe.count takes a whole number, not \"many\""},
      {"set Probe.ratio half", "set: Probe.ratio takes a number, not \"half\""},
      {"set Probe.flag yes", "set: Probe.flag takes true or false, not \"yes\""},
      {"set Probe.tint rouge", "set: Probe.tint takes a colour such as #RRGGBB, not \"rouge\""},
      {"set Probe.Label x", "set: Probe.Label is a reference to a component, not a value field"},
      {"set Probe.nope 1", "set: Probe has no field nope"},
      {"set Nope.x 1", "set: no component type Nope"},
      {"place Go high", "place: expected a number, not \"high\""},
      {"show", "show: too few arguments"},
      {"ads", "ads: too few arguments"},
      {"ads init-delay", "ads: too few arguments"},
      {"ads init-delay -1", "ads: expected a number of seconds"},
      {"ads fill video on", "ads: expected banner, interstitial or rewarded, not \"video\""},
      {"ads fill banner maybe", "ads: expected on or off, not \"maybe\""},
      {"ads show-fails banner on", "ads: expected interstitial or rewarded, not \"banner\""},
      {"ads volume 3", "ads: expected init-delay, load-delay, fill or show-fails, not \"volume\""},
      {"ad skip", "ad: expected close or watch, not \"skip\""},
      {"impression cost=1", "impression: unknown key \"cost\""},
      {"impression revenue=lots", "impression: revenue takes a number, not \"lots\""},
      {"impression unit=a unit=b", "impression: unit is given twice"},
      {"impression banner", "impression: expected KEY=VALUE, not \"banner\""},
      {"consent", "consent: too few arguments"},
      {"consent form maybe", "consent: expected on or off, not \"maybe\""},
      {"consent answer later", "consent: expected accept or reject, not \"later\""},
      {"consent mood happy", "consent: expected form, update-error, form-error, ads, answer or update-delay, not \"mood\""},
      {"gallery permission maybe", "gallery: expected on or off, not \"maybe\""},
      {"gallery size 3", "gallery: expected permission, not \"size\""},
      {"opener app maybe", "opener: expected on or off, not \"maybe\""},
      {"asset remove ../secret", "asset: ../secret must stay inside its folder"},
      {"asset remove /etc/passwd", "asset: /etc/passwd must be relative"},
      {"asset put x.bin -1", "asset: expected a number of bytes"},
      {"asset copy x.bin", "asset: too few arguments"},
      {"asset move a b", "asset: expected remove, put, copy or cut, not \"move\""},
      {"data readonly maybe", "data: expected on or off"},
      {"data full on", "data: expected readonly, not \"full\""},
      {"disk free lots", "disk: expected a number of bytes or unlimited"},
      {"disk free -5", "disk: expected a number of bytes or unlimited"},
      {"expect", "expect: what to expect is missing"},
      {"expect nothing", "expect: unknown check \"nothing\""},
      {"expect active", "expect active: too few arguments; usage: expect active NAME"},
      {"expect text Label", "expect text: too few arguments; usage: expect text NAME TEXT"},
      {"expect fill Bar most", "expect fill: expected a number, not \"most\""},
      {"expect y Go up", "expect y: expected a number, not \"up\""},
      {"expect color Label rouge",
       "expect color: expected a colour (\"#RRGGBB\", \"#RRGGBBAA\", \"#RGB\", \"#RGBA\" or a colour name), not \"rouge\""},
      {"expect field Probe.count 1.5", "expect field: Probe.count takes a whole number, not \"1.5\""},
      {"expect field Probe.Target x", "expect field: Probe.Target is a reference to an object, not a value field"},
      {"expect file elsewhere/x", "expect file: \"elsewhere/x\": a path must start with data/, gallery/, assets/ or game/"},
      {"expect file data/../x", "expect file: ../x must stay inside its folder"},
      {"expect file data/a like data/b", "expect file: usage: expect file PATH [same-as PATH | holding TEXT]"},
      {"expect no-file gallery/", "expect no-file: \"gallery/\" names a folder, not a file"},
      {"expect field Twice.x 1", "expect field: Twice has no field x"},
      {"call Twice.Count", "call: Twice has no operation Count"},
      {"set Pair.Self x", "set: Pair.Self is a reference to an object, not a value field"},
      {"expect scene two", "expect scene: expected a whole number, not \"two\""},
      {"expect shown popup", "expect shown: expected interstitial, rewarded, consent, banner or none, not \"popup\""},
      {"expect trace", "expect trace: too few arguments"},
      {"screenshot", "screenshot: too few arguments"},
  };
  for (const auto& c : cases) {
    ScriptResult result = Run(std::string("# first line\n") + c.line + "\n");
    EXPECT_EQ(result.code, 2) << c.line;
    EXPECT_NE(result.err.find(At(2) + c.message), std::string::npos) << c.line << "\n" << result.err;
    EXPECT_EQ(result.out, "0 passed, 0 failed\n") << c.line;
  }
}

TEST_F(ExitCodes, EveryWrongLineIsReported) {
  ScriptResult result = Run("bogus\nexpect scene 0\nadvance x\n");
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find(At(1) + "unknown command"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find(At(3) + "advance:"), std::string::npos) << result.err;
  EXPECT_EQ(CountLines(result.err, scriptPath()), 2);
}

// Errors found while the script runs: NAMEs that resolve to nothing or to
// several things. The script stops there.
TEST_F(ExitCodes, NamesThatDoNotResolveAreScriptErrors) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"tap Nope", "no object, component type or reference is named Nope"},
      {"tap Canvas/Nope", "no object at the path Canvas/Nope"},
      {"tap Twin", "2 objects are named Twin: Canvas/Twin, Canvas/Box/Twin"},
      {"tap Twice", "2 active Twice components: Canvas/TwiceA, Canvas/TwiceB"},
      {"tap Nowhere", "no live Nowhere component"},
      {"tap Probe.Unset", "Probe.Unset is not set"},
      {"tap Probe.Items", "Probe.Items is a list of 2 objects, not one object"},
      {"tap Probe.count", "Probe.count is a value field, not a reference to an object"},
      {"tap Probe.nope", "Probe has no field nope"},
      {"expect active Nope", "no object, component type or reference is named Nope"},
      {"expect text Go Hello", "Go (Canvas/Panel/Go) has no Text"},
      {"expect fill Label 1", "Label (Canvas/Panel/Label) has no Image"},
      {"call Probe.Show Nope", "no object, component type or reference is named Nope"},
      {"load 7", "load: the scene list has no scene 7"},
      {"asset remove missing.png", "asset remove: there is no asset missing.png"},
      {"asset copy b.png missing.png", "asset copy: there is no asset file missing.png"},
  };
  for (const auto& c : cases) {
    ScriptResult result = Run(std::string("expect scene 0\n") + c.line + "\nexpect scene 0\n");
    EXPECT_EQ(result.code, 2) << c.line << "\n" << result.out;
    EXPECT_NE(result.err.find(At(2) + c.message), std::string::npos) << c.line << "\n" << result.err;
    EXPECT_EQ(LastLine(result.out), "1 passed, 0 failed") << c.line;
  }
}

TEST_F(ExitCodes, StartProblemsAreScriptErrors) {
  automation::ScriptOptions missing;
  missing.script = (dir() / "missing.scn").string();
  std::ostringstream out, err;
  EXPECT_EQ(automation::RunScript(missing, out, err), 2);
  EXPECT_NE(err.str().find(missing.script + ": cannot read the script"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "0 passed, 0 failed\n");

  automation::ScriptOptions noAssets;
  noAssets.assetsDir = (dir() / "no-such-assets").string();
  ScriptResult result = Run("expect scene 0\n", noAssets);
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find("the app cannot start: the assets folder"), std::string::npos) << result.err;

  automation::ScriptOptions noScenes;
  noScenes.scenesDir = (dir() / "no-such-scenes").string();
  result = Run("expect scene 0\n", noScenes);
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find(scriptPath() + ": the app cannot start"), std::string::npos) << result.err;

  WriteFile(dir() / "bad.toml", "[ads]\ninit_delay = \"soon\"\n");
  automation::ScriptOptions badConfig;
  badConfig.configFile = (dir() / "bad.toml").string();
  result = Run("expect scene 0\n", badConfig);
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find(badConfig.configFile + ":2: ads.init_delay: must be a number of seconds"),
            std::string::npos)
      << result.err;
}

// A scene nested thousands of levels deep stops the script at its start
// with one line naming the file, instead of overflowing the stack.
TEST_F(ExitCodes, ASceneNestedTooDeepStopsTheStartWithOneLine) {
  const std::filesystem::path scenes = std::filesystem::temp_directory_path() /
                                       ("addons-deep-scene-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scenes);
  std::string deep = R"({"objects": [)";
  for (int i = 0; i < 9000; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 9000; ++i) deep += "]}";
  std::ofstream(scenes / "deep.json") << deep << "]}";
  std::ofstream(scenes / "scenes.json") << R"({"scenes": {"0": "deep.json"}})";
  automation::ScriptOptions options;
  options.scenesDir = scenes.string();
  ScriptResult result = Run("expect scene 0\n", options);
  std::filesystem::remove_all(scenes);
  EXPECT_EQ(result.code, 2);
  const std::string line = "the app cannot start: " + scenes.filename().string() +
                           "/deep.json: line 1: lists and objects nested deeper than 100 levels\n";
  ASSERT_GE(result.err.size(), line.size()) << result.err;
  EXPECT_EQ(result.err.substr(result.err.size() - line.size()), line) << result.err;
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
