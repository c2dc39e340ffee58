#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/window/environment_language.h"
#include "desktop/window/frame_pacer.h"
#include "desktop/window/problem_report.h"
#include "desktop/window/redraw_tracker.h"
#include "desktop/window/url_opener.h"
#include "desktop/window/viewport.h"

namespace {

TEST(FramePacerTest, BusyAppsRunSixtyFramesASecondIdleOnesSleepLonger) {
  window::FramePacer pacer;
  EXPECT_TRUE(pacer.Due(0));
  pacer.Ran(1'000'000, true);
  EXPECT_FALSE(pacer.Due(1'010'000));
  EXPECT_TRUE(pacer.Due(1'000'000 + window::FramePacer::kFrameMicros));
  EXPECT_EQ(pacer.WaitMicros(1'010'000), window::FramePacer::kFrameMicros - 10'000);

  pacer.Ran(2'000'000, false);
  EXPECT_FALSE(pacer.Due(2'100'000));
  EXPECT_EQ(pacer.WaitMicros(2'000'000), window::FramePacer::kIdleFrameMicros);
  pacer.Wake();
  EXPECT_TRUE(pacer.Due(2'000'001)) << "input brings the next frame forward";
  EXPECT_EQ(pacer.WaitMicros(2'000'001), 0);
}

TEST(ProblemReportTest, EachProblemIsWrittenOnceAlsoWhenAnEarlierOneSortsAfterIt) {
  window::ProblemReport report;
  std::ostringstream out;
  report.WriteNew({"b.png: no such file"}, out);
  EXPECT_EQ(out.str(), "cannot draw a picture: b.png: no such file\n");
  out.str("");
  report.WriteNew({"a.png: not a PNG", "b.png: no such file"}, out);
  EXPECT_EQ(out.str(), "cannot draw a picture: a.png: not a PNG\n");
  out.str("");
  report.WriteNew({"a.png: not a PNG", "b.png: no such file"}, out);
  EXPECT_EQ(out.str(), "") << "nothing new, nothing written";
}

TEST(RedrawTrackerTest, DrawsOnlyWhenSomethingOnScreenChanged) {
  window::RedrawTracker tracker;
  render::OverlayScene overlays;
  render::PressedState pressed;
  EXPECT_TRUE(tracker.NeedsDraw(7, overlays, pressed)) << "the first picture";
  EXPECT_FALSE(tracker.NeedsDraw(7, overlays, pressed));

  EXPECT_TRUE(tracker.NeedsDraw(8, overlays, pressed)) << "the screen version moved";
  overlays.banner = true;
  EXPECT_TRUE(tracker.NeedsDraw(8, overlays, pressed)) << "an overlay came up";
  overlays.ad = render::FullScreenAd::Rewarded;
  overlays.countdownSeconds = 5;
  EXPECT_TRUE(tracker.NeedsDraw(8, overlays, pressed));
  overlays.countdownSeconds = 4;
  EXPECT_TRUE(tracker.NeedsDraw(8, overlays, pressed)) << "the countdown moved";
  pressed.overlay = render::OverlayAction::AdClose;
  EXPECT_TRUE(tracker.NeedsDraw(8, overlays, pressed)) << "a button went down";
  EXPECT_FALSE(tracker.NeedsDraw(8, overlays, pressed));
  tracker.Invalidate();
  EXPECT_TRUE(tracker.NeedsDraw(8, overlays, pressed)) << "the window lost its picture";
}

TEST(ViewportTest, FitsTheCanvasAndMapsPixelsBackToIt) {
  const window::Viewport tall = window::FitCanvas(540, 1200);
  EXPECT_DOUBLE_EQ(tall.scale, 1);
  EXPECT_DOUBLE_EQ(tall.offsetY, 120);
  EXPECT_DOUBLE_EQ(tall.ToCanvas(270, 600).y, 480);

  const window::Viewport wide = window::FitCanvas(1200, 960 * 2);
  EXPECT_DOUBLE_EQ(wide.scale, 2);
  EXPECT_DOUBLE_EQ(wide.offsetX, 60);
  const render::Point corner = wide.ToCanvas(60 + 1080, 1920);
  EXPECT_DOUBLE_EQ(corner.x, 540);
  EXPECT_DOUBLE_EQ(corner.y, 960);
}

TEST(LanguageFromLocaleTest, TurnsLocalesIntoLanguageTags) {
  const std::pair<const char*, const char*> cases[] = {
      {"ru_RU.UTF-8", "ru-RU"}, {"pt_BR", "pt-BR"}, {"ar_EG.UTF-8@latin", "ar-EG"}, {"es", "es"},
      {"C", "en"},              {"POSIX", "en"},    {"C.UTF-8", "en"},           {"", "en"},
  };
  for (const auto& [locale, tag] : cases) EXPECT_EQ(window::LanguageFromLocale(locale), tag) << locale;
}

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file = std::filesystem::temp_directory_path() / ("url_opener_test_" + std::to_string(::getpid()));
    std::filesystem::remove(file);
  }
  void TearDown() override { std::filesystem::remove(file); }
  std::filesystem::path file;
};

TEST_F(UrlOpenerTest, TheAddressReachesTheProgramAsOneArgumentUntouched) {
  // The recorder is a shell on purpose: it writes its first argument ($0)
  // to the file exactly as it arrived.
  const window::UrlOpener opener({"sh", "-c", "printf '%s' \"$0\" > '" + file.string() + "'"});
  const std::string url = "https://example.com/a b?x=1;touch /tmp/x&y=$(id)";
  std::string problem;
  EXPECT_EQ(opener.OpenAndWait(url, &problem), 0) << problem;
  std::ifstream in(file);
  std::string arrived((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(arrived, url);
}

TEST_F(UrlOpenerTest, RefusesWhatCannotBeOpened) {
  struct Case {
    const char* what;
    std::vector<std::string> command;
    std::string url;
    const char* problem;
  };
  const Case cases[] = {
      {"no such program", {"no-such-opener-program"}, "https://example.com", "cannot start no-such-opener-program"},
      {"an address that looks like an option", {"true"}, "--help", "refused the address --help"},
      {"an empty address", {"true"}, "", "an empty address"},
      {"no program at all", {}, "https://example.com", "no opener program is set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const window::UrlOpener opener(c.command);
    std::string problem;
    EXPECT_EQ(opener.OpenAndWait(c.url, &problem), -1);
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_NE(opener.Open(c.url).find(c.problem), std::string::npos);
  }
}

}  // namespace
