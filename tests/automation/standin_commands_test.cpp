// The stand-in controls and the checks of what they have on screen,
// against the app's own scenes.
#include "script_fixture.h"

namespace {

class StandInCommands : public ScriptTest {};

TEST_F(StandInCommands, AdsOnScreenCoverTapsUntilClosed) {
  ScriptResult result = RunApp(
      "consent form off\n"
      "until active s2 within 40\n"
      "until shown banner within 1\n"
      "tap Canvas/s2/Skins\n"
      "tap Canvas/s9/Skin1\n"
      "until shown interstitial within 1\n"
      "tap Canvas/s9/Back\n"           // 7: covered
      "expect shown interstitial\n"
      "ad close\n"
      "ad close\n"                     // 10: nothing on screen
      "until active s4 within 1\n"
      "tap Canvas/s4/SaveVideo\n"
      "until shown rewarded within 1\n"
      "tap Canvas/s4/Back\n"           // 14: covered
      "ad watch\n"
      "ad watch\n"                     // 16: nothing on screen
      "frame\n"
      "expect shown banner\n");
  EXPECT_EQ(result.code, 1) << result.out << result.err;
  EXPECT_NE(result.out.find(At(7) + "FAIL tap Canvas/s9/Back: covered by the interstitial on screen"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(At(10) + "FAIL ad close: no ad is on screen"), std::string::npos);
  EXPECT_NE(result.out.find(At(14) + "FAIL tap Canvas/s4/Back: covered by the rewarded video on screen"),
            std::string::npos);
  EXPECT_NE(result.out.find(At(16) + "FAIL ad watch: no ad is on screen"), std::string::npos);
  EXPECT_EQ(LastLine(result.out), "7 passed, 4 failed");
}

TEST_F(StandInCommands, ConsentFormCoversAndTakesTheAnswer) {
  ScriptResult result = RunApp(
      "consent form on\n"
      "until shown consent within 12\n"
      "tap Canvas/s1/Title\n"  // 3: covered (and it has no button)
      "consent answer accept\n"
      "consent answer accept\n"  // 5: no form any more
      "expect shown none\n"
      "expect file data/consent.json\n");
  EXPECT_EQ(result.code, 1);
  EXPECT_NE(result.out.find(At(3) + "FAIL tap Canvas/s1/Title: covered by the consent form"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(At(5) + "FAIL consent answer accept: no form is on screen"), std::string::npos);
}

TEST_F(StandInCommands, SettingsChangeWhatTheStandInsDo) {
  const struct {
    const char* setup;
    const char* check;
  } cases[] = {
      {"ads init-delay 3", "until trace \"ads validate\" within 14\n"},
      {"ads load-delay 2", "until trace \"log info Interstitial is ready\" within 16\n"},
      {"consent update-error offline", "until text GDPRService.testText \"Consent error\" within 11\n"},
      {"consent form on\nconsent form-error broken", "until trace \"log error *broken\" within 11\n"},
      {"ads fill banner off", "until trace \"log warning Banner is failed to load *\" within 12\n"},
      {"ads fill interstitial off", "until trace \"log warning Interstitial is failed to load *\" within 12\n"},
      {"ads fill rewarded off",
       "until active s2 within 40\nexpect no-trace \"log info *Rewarded*available*true*\"\n"
       "tap Canvas/s2/Skins\ntap Canvas/s9/Skin1\nuntil shown interstitial within 1\nad close\n"
       "until active s4 within 1\ntap Canvas/s4/SaveVideo\nuntil trace \"log warning Rewarded is failed to show *\" within 1\n"},
      {"ads show-fails interstitial on",
       "until active s2 within 40\ntap Canvas/s2/Skins\ntap Canvas/s9/Skin1\n"
       "until trace \"log warning Interstitial is failed to show *\" within 1\nexpect shown banner\n"},
      {"ads show-fails rewarded on",
       "until active s2 within 40\ntap Canvas/s2/Skins\ntap Canvas/s9/Skin1\nuntil shown interstitial within 1\n"
       "ad close\nuntil active s4 within 1\ntap Canvas/s4/SaveVideo\n"
       "until trace \"log warning Rewarded is failed to show *\" within 1\nexpect no-trace \"ads show interstitial\"\n"},
      {"consent ads off", "until trace \"log info Load and show consent form\" within 11\nframe 5\n"
                          "expect no-trace \"ads init *\"\n"},
  };
  // A device that needs no consent form, unless the case asks for one.
  for (const auto& c : cases) {
    ScriptResult result = RunApp("consent form off\n" + std::string(c.setup) + "\n" + c.check);
    EXPECT_EQ(result.code, 0) << c.setup << "\n" << result.out << result.err;
  }
  // A slow consent update answers after its delay, not before.
  ScriptResult slowConsent = RunApp("consent form off\nconsent update-delay 4\nuntil trace \"consent update\" within 11\nadvance 3.99\n"
                                    "expect no-trace \"log info OnConsentInfoUpdated\"\nframe\n"
                                    "expect trace \"log info OnConsentInfoUpdated\"\n");
  EXPECT_EQ(slowConsent.code, 0) << slowConsent.out;
  // The delay of the first case: the SDK reports in three seconds.
  ScriptResult delayed = RunApp("consent form off\nads init-delay 3\nuntil trace \"ads init *\" within 11\nadvance 2.99\n"
                                "expect no-trace \"ads validate\"\nframe\nexpect trace \"ads validate\"\n");
  EXPECT_EQ(delayed.code, 0) << delayed.out;
}

TEST_F(StandInCommands, ImpressionReachesAnalyticsInOrder) {
  ScriptResult result = RunApp(
      "until active Controller within 11\n"
      "frame 2\n"
      "impression unit=rewarded_video network=TestNet placement=Home \"instance=Test instance\" revenue=0.5\n"
      "expect trace \"analytics ad Reward TestNet rewarded_video Home 0.5\"\n"
      "expect trace \"analytics event ad_impression *\"\n"
      "impression unit=banner\n"
      "expect no-trace \"analytics ad Banner *\"\n"
      "impression revenue=0\n"
      "expect trace \"analytics ad *0\"\n");
  EXPECT_EQ(result.code, 0) << result.out << result.err;
}

TEST_F(StandInCommands, GalleryAndOpenerSwitches) {
  ScriptResult result = RunApp(
      "consent form off\n"
      "gallery permission off\n"
      "opener app off\n"
      "until active s2 within 40\n"
      "tap Canvas/s2/Skins\n"
      "tap Canvas/s9/Skin2\n"
      "until shown interstitial within 1\n"
      "ad close\n"
      "until active s5 within 1\n"
      "tap Canvas/s5/Save\n"
      "until trace \"gallery refused Skins Minecraft/quellmarjavaskin2.png\" within 1\n"
      "expect no-file \"gallery/Skins Minecraft/quellmarjavaskin2.png\"\n"
      "set SelectMod.MOD 1\n"
      "show Canvas/s11\n"
      "call down.OpenFile1\n"
      "frame 3\n"
      "expect trace \"open none */data/1quellmarjavaPCGui.mcpack\"\n"
      "opener app on\n"
      "call down.OpenFile1\n"
      "frame 3\n"
      "expect trace \"open file */data/1quellmarjavaPCGui.mcpack\"\n");
  EXPECT_EQ(result.code, 0) << result.out << result.err;
}

TEST_F(StandInCommands, ConfigFileSetsTheDefaultProfile) {
  WriteFile(dir() / "settings.toml",
            "[app]\nAdAppKey = \"scriptkey\"\npackage = \"org.example.test\"\n[consent]\nform_required = true\n");
  automation::ScriptOptions options;
  options.configFile = (dir() / "settings.toml").string();
  ScriptResult result = RunApp(
      "until shown consent within 12\n"
      "consent answer accept\n"
      "until trace \"ads init scriptkey interstitial,banner,rewarded\" within 1\n"
      "until active s2 within 16\n"
      "tap Canvas/s2/Share\n"
      "expect trace \"share text/plain Share market://details?id=org.example.test\"\n",
      options);
  EXPECT_EQ(result.code, 0) << result.out << result.err;
}

}  // namespace
