#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

#include "desktop/host/settings.h"

namespace {

namespace fs = std::filesystem;

using desktop::ParseSettings;
using desktop::Settings;
using desktop::SettingsError;

TEST(Settings, DefaultsAreTheAppsConfiguration) {
  Settings s = ParseSettings("", "empty.toml");
  EXPECT_EQ(s.app.AdAppKey, "e7a30d92b");
  EXPECT_FALSE(s.app.ConsentTagForUnderAgeOfConsent);
  EXPECT_EQ(s.app.ConsentDebugGeography, "EEA");
  EXPECT_EQ(s.app.ConsentTestDeviceHashedId, "7D2A90C4E1F83B56A0C9D4E27F61B83A");
  EXPECT_EQ(s.app.PrivacyPolicyUrl, "");
  EXPECT_EQ(s.packageIdentifier, "com.quellmar.javaedition.addons");
  EXPECT_EQ(s.ads.initDelaySeconds, 1);
  EXPECT_EQ(s.ads.loadDelaySeconds, 0.5);
  EXPECT_TRUE(s.ads.fillBanner && s.ads.fillInterstitial && s.ads.fillRewarded);
  EXPECT_FALSE(s.ads.showFailsInterstitial || s.ads.showFailsRewarded);
  EXPECT_TRUE(s.consent.formRequired);
  EXPECT_TRUE(s.consent.adsAllowed);
  EXPECT_EQ(s.consent.updateError, "");
  EXPECT_TRUE(s.gallery.permissionGranted);
  EXPECT_TRUE(s.opener.appAvailable);
  EXPECT_EQ(s.opener.command, std::vector<std::string>{"xdg-open"});

  auto map = s.app.AsMap();
  EXPECT_EQ(map.at("AdAppKey"), "e7a30d92b");
  EXPECT_EQ(map.at("ConsentTagForUnderAgeOfConsent"), "false");
  EXPECT_EQ(map.at("ConsentDebugGeography"), "EEA");
  EXPECT_EQ(map.at("ConsentTestDeviceHashedId"), "7D2A90C4E1F83B56A0C9D4E27F61B83A");
  EXPECT_EQ(map.at("PrivacyPolicyUrl"), "");
}

TEST(Settings, EveryKeyIsRead) {
  Settings s = ParseSettings(R"(
[app]
AdAppKey = "abc123"
ConsentTagForUnderAgeOfConsent = true
ConsentDebugGeography = "NotEEA"
ConsentTestDeviceHashedId = "00000000000000000000000000000ABC"
PrivacyPolicyUrl = "https://example.com/privacy"
package = "org.example.addons_app"

[folders]
data = "/tmp/addons-data"
pictures = "/tmp/addons-pictures"

[ads]
init_delay = 2
load_delay = 0.25
revenue = 0.5
fill = { banner = false, interstitial = false, rewarded = false }
show_fails.interstitial = true
show_fails.rewarded = true

[consent]
form_required = true
update_error = "no network"
update_delay = 3.5
form_error = "form broke"
ads_allowed = false

[gallery]
permission = false

[opener]
app_available = false
command = ["my-opener", "--new-window"]
)",
                             "full.toml");
  EXPECT_EQ(s.app.AdAppKey, "abc123");
  EXPECT_TRUE(s.app.ConsentTagForUnderAgeOfConsent);
  EXPECT_EQ(s.app.ConsentDebugGeography, "NotEEA");
  EXPECT_EQ(s.app.ConsentTestDeviceHashedId, "00000000000000000000000000000ABC");
  EXPECT_EQ(s.app.PrivacyPolicyUrl, "https://example.com/privacy");
  EXPECT_EQ(s.app.AsMap().at("ConsentTagForUnderAgeOfConsent"), "true");
  EXPECT_EQ(s.packageIdentifier, "org.example.addons_app");
  EXPECT_EQ(s.dataFolder, "/tmp/addons-data");
  EXPECT_EQ(s.gallery.picturesFolder, "/tmp/addons-pictures");
  EXPECT_EQ(s.ads.initDelaySeconds, 2);
  EXPECT_EQ(s.ads.loadDelaySeconds, 0.25);
  EXPECT_EQ(s.ads.revenue, 0.5);
  EXPECT_FALSE(s.ads.fillBanner || s.ads.fillInterstitial || s.ads.fillRewarded);
  EXPECT_TRUE(s.ads.showFailsInterstitial && s.ads.showFailsRewarded);
  EXPECT_TRUE(s.consent.formRequired);
  EXPECT_EQ(s.consent.updateError, "no network");
  EXPECT_EQ(s.consent.updateDelaySeconds, 3.5);
  EXPECT_EQ(s.consent.formError, "form broke");
  EXPECT_FALSE(s.consent.adsAllowed);
  EXPECT_FALSE(s.gallery.permissionGranted);
  EXPECT_FALSE(s.opener.appAvailable);
  EXPECT_EQ(s.opener.command, (std::vector<std::string>{"my-opener", "--new-window"}));
}

TEST(Settings, BadValuesNameFileLineKeyAndProblem) {
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"[ads]\ninit_delay = \"soon\"", "f.toml:2: ads.init_delay: must be a number of seconds, not a string"},
      {"[ads]\nload_delay = -1", "f.toml:2: ads.load_delay: must be from 0 to 600 seconds, not -1"},
      {"[ads]\nload_delay = 601", "f.toml:2: ads.load_delay: must be from 0 to 600 seconds, not 601"},
      {"[ads]\nload_delay = nan", "f.toml:2: ads.load_delay: must be from 0 to 600 seconds"},
      {"[ads]\nrevenue = -0.1", "f.toml:2: ads.revenue: must be from 0 to 1000 dollars, not -0.1"},
      {"[ads]\nvolume = 3", "f.toml:2: ads.volume: unknown setting"},
      {"[ads.fill]\nbanner = \"yes\"", "f.toml:2: ads.fill.banner: must be true or false, not a string"},
      {"[ads.fill]\nvideo = true", "f.toml:2: ads.fill.video: unknown setting"},
      {"ads = 3", "f.toml:1: ads: must be a table of settings, not an integer"},
      {"[sound]\nvolume = 1", "f.toml:1: sound: unknown setting"},
      {"AdAppKey = \"x\"", "f.toml:1: AdAppKey: unknown setting"},
      {"[app]\nAdAppKey = \"\"", "f.toml:2: app.AdAppKey: must not be empty"},
      {"[app]\nAdAppKey = \"a b\"", "f.toml:2: app.AdAppKey: must not contain blanks or control characters"},
      {"[app]\nAdAppKey = 5", "f.toml:2: app.AdAppKey: must be a string, not an integer"},
      {"[app]\nConsentDebugGeography = \"Mars\"", "f.toml:2: app.ConsentDebugGeography: must be EEA, NotEEA or Disabled, not \"Mars\""},
      {"[app]\nConsentTestDeviceHashedId = \"7d2a90c4e1f83b56a0c9d4e27f61b83a\"",
       "f.toml:2: app.ConsentTestDeviceHashedId: must be 32 uppercase hexadecimal characters"},
      {"[app]\nConsentTestDeviceHashedId = \"ABC\"", "f.toml:2: app.ConsentTestDeviceHashedId: must be 32 uppercase"},
      {"[app]\nConsentTagForUnderAgeOfConsent = 1", "f.toml:2: app.ConsentTagForUnderAgeOfConsent: must be true or false, not an integer"},
      {"[app]\nPrivacyPolicyUrl = \"javascript:alert(1)\"", "f.toml:2: app.PrivacyPolicyUrl: must be empty or an http:// or https:// address"},
      {"[app]\npackage = \"addons\"", "f.toml:2: app.package: must be an application identifier such as \"com.example.app\", not \"addons\""},
      {"[app]\npackage = \"com..x\"", "f.toml:2: app.package: must be an application identifier"},
      {"[app]\npackage = \"com.1x\"", "f.toml:2: app.package: must be an application identifier"},
      {"[app]\npackage = \"com.x;rm\"", "f.toml:2: app.package: must be an application identifier"},
      {"[opener]\ncommand = []", "f.toml:2: opener.command: must name a program first"},
      {"[opener]\ncommand = \"xdg-open\"", "f.toml:2: opener.command: must be an array of strings"},
      {"[opener]\ncommand = [\"a\", 2]", "f.toml:2: opener.command: must hold only strings, not an integer"},
      {"[gallery]\npermission = \"on\"", "f.toml:2: gallery.permission: must be true or false, not a string"},
      {"[consent]\nupdate_error = false", "f.toml:2: consent.update_error: must be a string, not a boolean"},
      {"[ads\n", "f.toml:1: not valid TOML"},
      {"a = 1\na = 2", "f.toml:2: not valid TOML"},
  };
  for (const auto& c : cases) {
    try {
      ParseSettings(c.text, "f.toml");
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << c.text << "\n" << e.what();
    }
  }
}

// A text nested thousands of levels deep (a dotted key of thousands of
// parts builds tables that deep) is refused before the TOML library sees
// it, with the file and the line; texts of ordinary depth read as before,
// whatever dots their strings, numbers and quoted keys hold.
TEST(Settings, TextsNestedTooDeepAreRefusedWithTheLine) {
  auto dotted = [](int parts) {
    std::string key = "a";
    for (int i = 1; i < parts; ++i) key += ".a";
    return key;
  };
  auto nested = [](int levels) {
    return "x = " + std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']');
  };
  auto inlineTables = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += "{a = ";
    return text + "1" + std::string(static_cast<std::size_t>(levels), '}');
  };
  const std::string deep = "f.toml:2: keys and values nested deeper than 32 levels";
  const struct {
    const char* name;
    std::string text;
    std::string problem;  // empty: not refused for its depth
  } cases[] = {
      {"a long dotted key", "# settings\n" + dotted(200000) + " = 1\n", deep},
      {"a long table header", "\n[" + dotted(9000) + "]\nx = 1\n", deep},
      {"deep inline tables", "\nx = " + inlineTables(40) + "\n", deep},
      {"deep arrays", "\n" + nested(9000) + "\n", deep},
      {"a key at the limit", dotted(32) + " = 1\n", ""},
      {"dots in strings, numbers and quoted keys",
       "[ads]\nrevenue = 0.5\n[app]\nPrivacyPolicyUrl = \"https://a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y.z.a.b.c.d.e.f.g\"\n"
       "\"a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y.z.a.b.c.d.e.f.g\" = 1 # a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ParseSettings(c.text, "f.toml");
      EXPECT_TRUE(c.problem.empty()) << "not refused";
    } catch (const SettingsError& e) {
      if (c.problem.empty()) {
        EXPECT_EQ(std::string(e.what()).find("nested deeper"), std::string::npos) << e.what();
      } else {
        EXPECT_EQ(e.problems(), std::vector<std::string>{c.problem});
      }
    }
  }
}

TEST(Settings, EveryProblemIsReportedAtOnce) {
  try {
    ParseSettings("[ads]\ninit_delay = -1\nload_delay = \"x\"\n[gallery]\nsize = 2\n", "f.toml");
    FAIL() << "no error";
  } catch (const SettingsError& e) {
    ASSERT_EQ(e.problems().size(), 3u) << e.what();
    EXPECT_EQ(e.problems()[0].rfind("f.toml:2: ads.init_delay", 0), 0u);
    EXPECT_EQ(e.problems()[1].rfind("f.toml:3: ads.load_delay", 0), 0u);
    EXPECT_EQ(e.problems()[2].rfind("f.toml:5: gallery.size", 0), 0u);
  }
}

TEST(Settings, HomeIsExpandedInFolders) {
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  Settings s = ParseSettings("[folders]\ndata = \"~/addons-data\"\npictures = \"/abs/~/x\"\n", "f.toml");
  EXPECT_EQ(s.dataFolder, std::string(home) + "/addons-data");
  EXPECT_EQ(s.gallery.picturesFolder, "/abs/~/x");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class SettingsFiles : public ::testing::Test {
 protected:
  SettingsFiles() {
    root_ = fs::temp_directory_path() / ("addons-settings-test-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  ~SettingsFiles() override { fs::remove_all(root_); }
  fs::path Write(const fs::path& relative, const std::string& text) {
    fs::path path = root_ / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
  }
  fs::path root_;
};

TEST_F(SettingsFiles, ConfigOptionWinsThenXdgThenHome) {
  ScopedEnv home("HOME", (root_ / "home").string());
  ScopedEnv xdg("XDG_CONFIG_HOME", (root_ / "xdg").string());

  // Nothing anywhere: the defaults.
  EXPECT_FALSE(desktop::DefaultSettingsFile());
  EXPECT_EQ(desktop::LoadSettings("").app.AdAppKey, "e7a30d92b");

  Write("home/.config/addons/settings.toml", "[app]\nAdAppKey = \"fromhome\"\n");
  EXPECT_EQ(desktop::LoadSettings("").app.AdAppKey, "fromhome");

  Write("xdg/addons/settings.toml", "[app]\nAdAppKey = \"fromxdg\"\n");
  EXPECT_EQ(desktop::LoadSettings("").app.AdAppKey, "fromxdg");

  fs::path given = Write("given.toml", "[app]\nAdAppKey = \"given\"\n");
  EXPECT_EQ(desktop::LoadSettings(given.string()).app.AdAppKey, "given");
}

TEST_F(SettingsFiles, MissingOrBrokenFileIsAClearError) {
  const std::string missing = (root_ / "missing.toml").string();
  try {
    desktop::LoadSettings(missing);
    FAIL() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), missing + ": cannot read the settings file: no such file");
  }
  try {
    desktop::LoadSettings(root_.string());
    FAIL() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), root_.string() + ": cannot read the settings file: not a regular file");
  }
  fs::path broken = Write("broken.toml", "[ads]\ninit_delay = true\n");
  try {
    desktop::LoadSettings(broken.string());
    FAIL() << "no error";
  } catch (const SettingsError& e) {
    EXPECT_EQ(std::string(e.what()), broken.string() + ":2: ads.init_delay: must be a number of seconds, not a boolean");
  }
}

TEST_F(SettingsFiles, DataFolderFollowsXdgDataHome) {
  ScopedEnv home("HOME", (root_ / "home").string());
  {
    ScopedEnv xdg("XDG_DATA_HOME", (root_ / "share").string());
    EXPECT_EQ(desktop::DefaultDataFolder(), (root_ / "share" / "addons").string());
  }
  ScopedEnv empty("XDG_DATA_HOME", "");
  EXPECT_EQ(desktop::DefaultDataFolder(), (root_ / "home" / ".local" / "share" / "addons").string());
}

}  // namespace
