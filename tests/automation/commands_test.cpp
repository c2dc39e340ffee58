// Each command against the probe scenes: what it does to the app, what the
// trace shows, and when it fails.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "automation/private_folders.h"
#include "desktop/game/game_process.h"
#include "desktop/game/worlds.h"
#include "script_fixture.h"

namespace {

namespace fs = std::filesystem;

class Commands : public ScriptTest {
 protected:
  // Runs the script and expects every check in it to pass.
  ScriptResult Passes(const std::string& script, automation::ScriptOptions options = {}) {
    ScriptResult result = Run(script, options);
    EXPECT_EQ(result.code, 0) << script << "\n--- out:\n" << result.out << "--- err:\n" << result.err;
    return result;
  }
};

TEST_F(Commands, TraceIsPrintedWithTheVirtualTime) {
  ScriptResult result = Passes("call Probe.Later\nadvance 2\nexpect trace \"log warning Later done\"\n");
  // The first line is the first scene, before any frame.
  EXPECT_EQ(result.out.substr(0, result.out.find('\n')), "   0.000 scene load 0");
  EXPECT_NE(result.out.find("\n   2.000 log warning Later done\n"), std::string::npos) << result.out;
}

TEST_F(Commands, NamesResolveInEveryForm) {
  Passes(
      "expect active Canvas/Panel/Go\n"  // a path
      "expect active Go\n"               // a unique name
      "expect active Probe\n"            // the object of the live component
      "expect inactive Probe.Target\n"   // an object reference
      "expect text Probe.Label \"Hello  \"\n"  // a component reference gives its object
      "expect active Pair\n"             // of two, the one active in the hierarchy
      "expect active Pair.Self\n"
      "expect text Canvas/Panel/Label \"Hello  \"\n");
}

TEST_F(Commands, TapClicksTheButtonOrFails) {
  ScriptResult result = Run(
      "tap Go\n"
      "expect field Probe.count 1\n"
      "expect trace \"log info Count 1\"\n"
      "tap Inner\n"
      "tap Hidden\n"
      "tap Plain\n"
      "tap Locked\n"
      "expect field Probe.count 1\n");
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(LastLine(result.out), "3 passed, 4 failed");
  EXPECT_NE(result.out.find(At(4) + "FAIL tap Inner: the object is not active in the hierarchy (a parent is inactive)"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(At(5) + "FAIL tap Hidden: the object is inactive"), std::string::npos);
  EXPECT_NE(result.out.find(At(6) + "FAIL tap Plain: the object has no button"), std::string::npos);
  EXPECT_NE(result.out.find(At(7) + "FAIL tap Locked: the button is not interactable"), std::string::npos);
}

TEST_F(Commands, TapFindsWhatAFingerOnTheObjectsCentreWouldReach) {
  ScriptResult result = Run(
      "tap Under\n"    // a graphic that takes taps lies over it
      "tap Through\n"  // the graphic over it lets taps through
      "expect field Probe.count 1\n");
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(LastLine(result.out), "1 passed, 1 failed") << result.out;
  EXPECT_NE(result.out.find(At(1) + "FAIL tap Under: covered by Canvas/Panel/Sheet"), std::string::npos) << result.out;
}

TEST_F(Commands, AnExceptionInTheAppIsLoggedAndTheScriptGoesOn) {
  ScriptResult result = Passes(
      "tap Thrower\n"
      "expect trace \"log error Exception in Button binding Probe.Throw() on Canvas/Panel/Thrower: probe failure\"\n"
      "call Probe.Throw\n"
      "expect trace \"log error Exception in call Probe.Throw: probe failure\"\n"
      "tap Go\n"
      "expect field Probe.count 1\n");
  EXPECT_EQ(LastLine(result.out), "3 passed, 0 failed");
}

TEST_F(Commands, CallPassesEachKindOfArgument) {
  Passes(
      "call Probe.Count\n"
      "expect field Probe.count 1\n"
      "call Probe.Show Probe.Target\n"
      "expect active Hidden\n"
      "expect trace \"log info Show Hidden\"\n"
      "call Probe.Go 21\n"
      "expect trace \"log info Go 21\"\n"
      "call Probe.Flip true\n"
      "expect field Probe.flag true\n"
      "call Probe.Flip false\n"
      "expect field Probe.flag false\n");
}

TEST_F(Commands, SetAndExpectFieldOfEveryKind) {
  const struct {
    const char* field;
    const char* before;
    const char* after;
  } cases[] = {
      {"Probe.count", "0", "5"},
      {"Probe.ratio", "0.5", "0.25"},
      {"Probe.title", "start", "\"two words \""},
      {"Probe.flag", "false", "true"},
      {"Probe.tint", "#00FF00", "#FF8000"},
      {"Probe.total", "0", "9"},  // class-wide
      {"Dragger.x", "0", "-3.5"},
  };
  for (const auto& c : cases) {
    std::string f = c.field;
    Passes("expect field " + f + " " + c.before + "\nset " + f + " " + c.after + "\nexpect field " + f + " " +
           c.after + "\n");
    ScriptResult wrong = Run("expect field " + f + " " + c.after + "\n");
    EXPECT_EQ(wrong.code, 1) << f;
    EXPECT_NE(wrong.out.find("FAIL expected " + f + " = "), std::string::npos) << wrong.out;
  }
  ScriptResult result = Run("set Probe.count 5\nexpect field Probe.count 6\n");
  EXPECT_NE(result.out.find(At(2) + "FAIL expected Probe.count = 6, found Probe.count = 5"), std::string::npos)
      << result.out;
}

TEST_F(Commands, ClassWideFieldsNeedNoLiveComponent) {
  // Scene 3 has no Probe: its class-wide field is still there, its own
  // fields are not.
  Passes("set Probe.total 4\nload 3\nuntil scene 3\nexpect field Probe.total 4\n");
  ScriptResult result = Run("load 3\nuntil scene 3\nexpect field Probe.count 0\n");
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find(At(3) + "no live Probe component"), std::string::npos) << result.err;
}

TEST_F(Commands, ChecksOfWhatTheUserSees) {
  const struct {
    const char* check;
    bool holds;
    const char* found;
  } cases[] = {
      {"expect text Label \"Hello  \"", true, ""},
      {"expect text Label Hello", false, "found text \"Hello  \""},
      {"expect fill Bar 0.25", true, ""},
      {"expect fill Bar 0.2500001", true, ""},
      {"expect fill Bar 0.26", false, "found fill 0.25"},
      {"expect y Go 100", true, ""},
      {"expect y Go 100.00001", true, ""},
      {"expect y Go 100.001", false, "found y 100"},
      {"expect x Go 0", true, ""},
      {"expect x Go 0.00001", true, ""},
      {"expect x Go -0.5", false, "found x 0"},
      {"expect color Label #112233", true, ""},
      {"expect color Label #112234", false, "found colour #112233"},
      {"expect color Bar #FF0000", true, ""},  // alpha not asked
      {"expect color Bar #FF000080", true, ""},
      {"expect color Bar #FF0000FF", false, "found colour #FF000080"},
      {"expect active Panel", true, ""},
      {"expect inactive Panel", false, "found active"},
      {"expect inactive Hidden", true, ""},
      // The own flag, not the hierarchy: Inner is active under an inactive parent.
      {"expect active Inner", true, ""},
      {"expect scene 0", true, ""},
      {"expect scene 3", false, "found scene 0"},
      {"expect shown none", true, ""},
      {"expect shown banner", false, "found shown none"},
      {"expect uncovered Go", true, ""},
      {"expect uncovered Under", false, "found covered by Canvas/Panel/Sheet"},
      // A graphic that lets taps through still hides what is under it.
      {"expect uncovered Through", false, "found covered by Canvas/Panel/Glass"},
      {"expect uncovered Inner", false, "found not shown"},
      {"place Go 470\nexpect uncovered Go", false, "found cut by the screen's edge"},
  };
  for (const auto& c : cases) {
    ScriptResult result = Run(std::string(c.check) + "\n");
    EXPECT_EQ(result.code, c.holds ? 0 : 1) << c.check << "\n" << result.out << result.err;
    if (!c.holds) {
      EXPECT_NE(result.out.find(c.found), std::string::npos) << c.check << "\n" << result.out;
    }
  }
}

TEST_F(Commands, PlaceAndShow) {
  Passes(
      "place Go 42.5\n"
      "expect y Go 42.5\n"
      "show Inner\n"
      "expect active Hidden\n"
      "expect active Inner\n"
      "tap Inner\n"
      "expect field Probe.count 1\n");
}

TEST_F(Commands, AdvanceAndFrameRunTheClock) {
  // Frames run at 0, 0.01, ...: the wait of two seconds from time 0 ends in
  // the frame at 2.00.
  Passes(
      "call Probe.Later\n"
      "advance 1.99\n"
      "expect no-trace \"log warning Later done\"\n"
      "frame\n"
      "expect trace \"log warning Later done\"\n"
      "call Probe.Later\n"
      "frame 199\n"
      "expect no-trace \"log warning Later done\"\n"
      "frame 1\n"
      "expect trace \"log warning Later done\"\n");
}

TEST_F(Commands, UntilTestsBeforeEachFrame) {
  // An expectation that already holds runs no frame: the step function
  // started at 1.99 would end in the frame at 3.99.
  ScriptResult result = Passes(
      "advance 1.99\n"
      "call Probe.Later\n"
      "until field Probe.count 0\n"
      "advance 1.99\n"
      "expect no-trace \"log warning Later done\"\n"
      "until trace \"log warning Later done\"\n"
      "expect no-trace \"log warning Later done\"\n");
  EXPECT_NE(result.out.find("   3.990 log warning Later done"), std::string::npos) << result.out;

  result = Run("call Probe.Later\nuntil trace \"log warning Later done\" within 1.5\nexpect scene 0\n");
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.out.find(At(2) + "FAIL until a trace line \"log warning Later done\" within 1.5 s: found no such line"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(LastLine(result.out), "1 passed, 1 failed");
  // Within 2 s it holds: the frame at 2.00 is still tested.
  Passes("call Probe.Later\nuntil trace \"log warning Later done\" within 2\n");
}

TEST_F(Commands, UntilWaitsForANameThatIsNotThereYet) {
  Passes("load 3\nuntil text Arrived second within 1\nexpect scene 3\nexpect trace \"scene load 3\"\n");
  // Expect does not wait: the object of a scene not loaded is a script error.
  ScriptResult result = Run("load 3\nexpect text Arrived second\n");
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find(At(2) + "no object, component type or reference is named Arrived"), std::string::npos);
  // Several objects never become one: waiting does not hide that.
  result = Run("until active Twin within 1\n");
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find(At(1) + "2 objects are named Twin"), std::string::npos) << result.err;
}

TEST_F(Commands, ExpectTraceChecksOrder) {
  ScriptResult result = Run(
      "call Probe.Go 1\n"
      "call Probe.Go 2\n"
      "expect trace \"log info Go 2\"\n"
      "expect trace \"log info Go 1\"\n"  // before the last match: fails
      "expect no-trace \"log info Go *\"\n"
      "call Probe.Go 3\n"
      "expect no-trace \"log info Go 3\"\n"  // after the last match: fails
      "expect trace \"log info Go *\"\n");
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(LastLine(result.out), "3 passed, 2 failed");
  EXPECT_NE(result.out.find(At(4) + "FAIL expected a trace line \"log info Go 1\", found no such line after the line "
                                    "\"log info Go 2\" at   0.000"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(At(7) + "FAIL expected no trace line \"log info Go 3\", found \"log info Go 3\""),
            std::string::npos)
      << result.out;
}

TEST_F(Commands, DragMovesOneEventAFrame) {
  // Pad's centre is at (370, 680) on the canvas (top left origin).
  Passes(
      "drag Pad 5 -3 4\n"
      "expect field Dragger.begins 1\n"
      "expect field Dragger.drags 4\n"
      "expect field Dragger.x 390\n"
      "expect field Dragger.y 668\n"
      "expect trace \"log info Drag 4\"\n");
  ScriptResult result = Run("drag Plain 1 1\ndrag Hidden 1 1\nexpect field Dragger.begins 0\n");
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.out.find(At(1) + "FAIL drag Plain: the object has no drag handler"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find(At(2) + "FAIL drag Hidden: the object is inactive"), std::string::npos);
}

TEST_F(Commands, KeyLanguagePlatformAndPause) {
  Passes(
      "key escape\n"
      "expect no-trace \"log info Escape down\"\n"
      "frame\n"
      "expect trace \"log info Escape down\"\n"
      "frame\n"
      "expect no-trace \"log info Escape down\"\n"
      "call Probe.Report\n"
      "expect trace \"log info lang en platform android\"\n"
      "lang pt-BR\n"
      "platform editor-windows\n"
      "call Probe.Report\n"
      "expect trace \"log info lang pt-BR platform editor-windows\"\n"
      "platform desktop\n"
      "call Probe.Report\n"
      "expect trace \"log info lang pt-BR platform desktop\"\n"
      "app pause\n"
      "expect trace \"log info Pause true\"\n"
      "app resume\n"
      "expect trace \"log info Pause false\"\n");
  automation::ScriptOptions russian;
  russian.language = "ru";
  Passes("call Probe.Report\nexpect trace \"log info lang ru platform android\"\n", russian);
}

TEST_F(Commands, LoadCarriesOutAtTheEndOfTheNextFrame) {
  Passes("load 3\nexpect scene 0\nframe\nexpect scene 3\nexpect trace \"scene load 3\"\n");
}

TEST_F(Commands, AfterQuitNoFrameRuns) {
  ScriptResult result = Run(
      "call Probe.Quit\n"
      "expect trace quit\n"
      "call Probe.Later\n"
      "advance 5\n"
      "expect no-trace \"log warning Later done\"\n"
      "until trace \"log warning Later done\" within 5\n");
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.out.find("found no such line"), std::string::npos);
  EXPECT_NE(result.out.find("(the app has quit)"), std::string::npos) << result.out;
}

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(Commands, AssetsArePrivateCopies) {
  Passes(
      "expect file assets/pack.mcpack\n"
      "expect file assets/pictures/a.png\n"
      "asset remove pack.mcpack\n"
      "expect no-file assets/pack.mcpack\n"
      "asset put pictures/new.bin 1000\n"
      "expect file assets/pictures/new.bin\n"
      "asset copy copy.png pictures/a.png\n"
      "expect file assets/copy.png same-as assets/pictures/a.png\n"
      "asset copy pictures/a.png pictures/new.bin\n"
      "expect file assets/pictures/a.png same-as assets/pictures/new.bin\n");
  // The real assets are untouched.
  EXPECT_EQ(Read(assets() / "pack.mcpack"), "PK pack bytes");
  EXPECT_EQ(Read(assets() / "pictures" / "a.png"), "png bytes");
  EXPECT_FALSE(fs::exists(assets() / "pictures" / "new.bin"));

  ScriptResult result = Run("asset put x.bin 10\nexpect file assets/x.bin same-as assets/pack.mcpack\n");
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.out.find("assets/x.bin has 10 bytes, assets/pack.mcpack has 13, first difference at byte 0"),
            std::string::npos)
      << result.out;
}

TEST_F(Commands, PutBytesAreTheSameOnEveryRun) {
  automation::ScriptOptions first, second;
  first.keepDir = (dir() / "first").string();
  second.keepDir = (dir() / "second").string();
  Passes("asset put big.bin 4096\n", first);
  Passes("asset put big.bin 4096\n", second);
  std::string a = Read(dir() / "first" / "assets" / "big.bin");
  EXPECT_EQ(a.size(), 4096u);
  EXPECT_EQ(a, Read(dir() / "second" / "assets" / "big.bin"));
  // Not a constant fill.
  EXPECT_NE(a.find_first_not_of(a[0]), std::string::npos);
}

TEST_F(Commands, DataFaults) {
  Passes(
      "data readonly on\n"
      "call Probe.Write 10\n"
      "expect trace \"log error Write failed: *Read-only file system*\"\n"
      "expect no-file data/probe.txt\n"
      "data readonly off\n"
      "call Probe.Write 10\n"
      "expect trace \"log info Wrote 10\"\n"
      "expect file data/probe.txt\n"
      "disk free 5\n"
      "call Probe.Write 20\n"
      "expect trace \"log error Write failed: *No space left on device*\"\n"
      "disk free unlimited\n"
      "call Probe.Write 20\n"
      "expect trace \"log info Wrote 20\"\n");
}

TEST_F(Commands, PrivateFoldersAreFreshAndGoAway) {
  ScriptResult result = Passes("call Probe.Where\nexpect no-file data/probe.txt\ncall Probe.Write 3\n");
  size_t at = result.out.find("log info data ");
  ASSERT_NE(at, std::string::npos);
  std::string data = result.out.substr(at + 14, result.out.find('\n', at) - at - 14);
  EXPECT_NE(data.find("addons-script-"), std::string::npos) << data;
  EXPECT_FALSE(fs::exists(data));
  // The next run starts without the file the last one wrote.
  Passes("expect no-file data/probe.txt\n");
}

// A run that cannot start (here: no assets to copy) takes back the
// temporary folder it had begun to make.
TEST_F(Commands, AFailedStartLeavesNoTemporaryFolder) {
  const fs::path temporary = dir() / "tmp";
  fs::create_directories(temporary);
  const char* saved = std::getenv("TMPDIR");
  const std::string savedValue = saved ? saved : "";
  ::setenv("TMPDIR", temporary.c_str(), 1);
  EXPECT_THROW(automation::PrivateFolders(dir() / "no-such-assets", ""), automation::FolderError);
  if (saved) {
    ::setenv("TMPDIR", savedValue.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_TRUE(fs::is_empty(temporary));
}

TEST_F(Commands, KeepLeavesTheFoldersInPlace) {
  automation::ScriptOptions keep;
  keep.keepDir = (dir() / "kept").string();
  Passes("call Probe.Write 3\n", keep);
  EXPECT_EQ(Read(dir() / "kept" / "data" / "probe.txt"), "xxx");
  EXPECT_TRUE(fs::is_directory(dir() / "kept" / "gallery"));
  EXPECT_EQ(Read(dir() / "kept" / "assets" / "pack.mcpack"), "PK pack bytes");
  // A second run into the same folder would not start fresh.
  ScriptResult again = Run("expect scene 0\n", keep);
  EXPECT_EQ(again.code, 2);
  EXPECT_NE(again.err.find("the folder must be new or empty"), std::string::npos) << again.err;
}

TEST_F(Commands, GameWorldsAndARunningGameAreMadeInThePrivateFolders) {
  automation::ScriptOptions keep;
  keep.keepDir = (dir() / "kept").string();
  Passes("game world \"My World\"\n"
         "game world Later later==\n"
         "expect file game/minecraftWorlds/My_World/level.dat\n"
         "expect file game/minecraftWorlds/later==/levelname.txt\n"
         "game running on\n",
         keep);
  const auto worlds = game::ListWorlds((dir() / "kept" / "game").string());
  ASSERT_EQ(worlds.size(), 2u);
  EXPECT_EQ(worlds[0].name, "Later");  // made last: played last
  EXPECT_EQ(worlds[1].name, "My World");
  EXPECT_EQ(worlds[1].folder, "My_World");
  EXPECT_EQ(worlds[1].problem, "");
  EXPECT_TRUE(game::FindRunningGame((dir() / "kept" / "proc").string()));

  for (const char* wrong : {"game world\n", "game world x ..\n", "game world x a/b\n", "game running maybe\n"}) {
    EXPECT_EQ(Run(wrong).code, 2) << wrong;
  }
}

TEST_F(Commands, ScreenshotWritesAPicture) {
  fs::path picture = dir() / "shot.png";
  Passes("screenshot \"" + picture.string() + "\"\n");
  std::string bytes = Read(picture);
  ASSERT_GE(bytes.size(), 8u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");

  ScriptResult result = Run("screenshot " + (dir() / "no-such-folder" / "x.png").string() + "\n");
  EXPECT_EQ(result.code, 2);
  EXPECT_NE(result.err.find(At(1) + "screenshot "), std::string::npos) << result.err;
}

}  // namespace
