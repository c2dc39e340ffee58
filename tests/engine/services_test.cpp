// What the app asks of the player: settings, the device, the system, the
// log and the trace, drags and the screen version.
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/log_sinks.h"
#include "support/runtime_fixture.h"

namespace {

class ServicesTest : public EngineFixture {};

TEST_F(ServicesTest, DeviceAndConfiguration) {
  options.settings = {{"AdAppKey", "abc123"}};
  options.language = "pt-BR";
  options.platform = engine::PlatformKind::EditorWindows;
  options.packageIdentifier = "com.example.addons";
  Restart();
  EXPECT_EQ(engine::Setting("AdAppKey", "fallback"), "abc123");
  EXPECT_EQ(engine::Setting("Missing", "fallback"), "fallback");
  EXPECT_EQ(engine::SystemLanguage(), "pt-BR");
  EXPECT_EQ(engine::Platform(), engine::PlatformKind::EditorWindows);
  EXPECT_EQ(engine::PackageIdentifier(), "com.example.addons");
  runtime().SetLanguage("ru");
  runtime().SetPlatform(engine::PlatformKind::Android);
  EXPECT_EQ(engine::SystemLanguage(), "ru");
  EXPECT_EQ(engine::Platform(), engine::PlatformKind::Android);
}

TEST_F(ServicesTest, OpenUrlAndQuitLeaveTraceLines) {
  std::string opened;
  runtime().onOpenUrl = [&](const std::string& url) { opened = url; };
  engine::OpenURL("market://details?id=x");
  EXPECT_EQ(opened, "market://details?id=x");
  EXPECT_FALSE(runtime().quitRequested());
  engine::Quit();
  EXPECT_TRUE(runtime().quitRequested());
  EXPECT_EQ(traceLines(), (std::vector<std::string>{"open url market://details?id=x", "quit"}));
}

TEST_F(ServicesTest, LogLinesGoToTraceAndSinks) {
  std::vector<std::string> sunk;
  auto sink = engine::log::AddSink([&](engine::log::Level level, std::string_view text) {
    sunk.push_back(std::string(engine::log::LevelName(level)) + "|" + std::string(text));
  });
  const auto file = (dataDir() / "app.log").string();
  auto fileSink = engine::log::AddSink(engine::log::FileSink(file));
  engine::log::Info("Show Interstitial ");  // trailing blank kept
  engine::log::Warning("w");
  engine::log::Error("e");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"info Show Interstitial ", "warning w", "error e"}));
  EXPECT_EQ(sunk, (std::vector<std::string>{"info|Show Interstitial ", "warning|w", "error|e"}));
  std::ifstream in(file);
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "info Show Interstitial \nwarning w\nerror e\n");
  EXPECT_THROW(engine::log::FileSink((dataDir() / "no" / "such.log").string()), engine::files::IoError);
}

TEST_F(ServicesTest, TraceLinesFromOtherThreadsArriveWhole) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < 500; ++i) engine::trace::Emit("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  for (auto& thread : threads) thread.join();
  auto lines = traceLines();
  EXPECT_EQ(lines.size(), 2000u);
  for (auto& line : lines) EXPECT_EQ(line.rfind("thread ", 0), 0u);
}

TEST_F(ServicesTest, DragsReachTheDragHandlersOfAnActiveObject) {
  struct Dragged : engine::Component, engine::DragHandler {
    std::vector<std::string> events;
    void OnBeginDrag(const engine::PointerEventData& e) override { events.push_back("begin " + std::to_string(int(e.position.y))); }
    void OnDrag(const engine::PointerEventData& e) override { events.push_back("drag " + std::to_string(int(e.delta.y))); }
  };
  auto* object = Object("Scroller");
  auto* dragged = object->AddComponent<Dragged>();
  runtime().BeginDrag(object, {{0, 100}, {0, 0}});
  runtime().Drag(object, {{0, 90}, {0, -10}});
  object->SetActive(false);
  runtime().Drag(object, {{0, 80}, {0, -10}});
  EXPECT_EQ(dragged->events, (std::vector<std::string>{"begin 100", "drag -10"}));
}

TEST_F(ServicesTest, ScreenVersionMovesOnVisibleChanges) {
  auto* object = Object("Panel");
  auto* text = object->AddComponent<engine::Text>();
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Case> cases = {
      {"SetActive", [&] { object->SetActive(!object->activeSelf()); }},
      {"SetLocalPosition", [&] { object->SetLocalPosition({0, 5, 0}); }},
      {"SetText", [&] { text->SetText("x"); }},
      {"SetColor", [&] { text->SetColor({0, 0, 0, 1}); }},
      {"a new root", [&] { Object("Other"); }},
  };
  for (auto& c : cases) {
    const auto before = runtime().screenVersion();
    c.change();
    EXPECT_GT(runtime().screenVersion(), before) << c.name;
  }
}

TEST_F(ServicesTest, OnlyOneRuntimeAtATime) {
  EXPECT_THROW(engine::Runtime second(options), std::logic_error);
  EXPECT_EQ(engine::Runtime::Current(), &runtime());
}

TEST_F(ServicesTest, ReadsWithoutTheVirtualClockResumeOnTheFrameAfterCompletion) {
  options.deterministicReads = false;
  Restart();
  PutAsset("a.txt", "abc");
  struct Reader : engine::Component {
    engine::ReadRequest* pending = nullptr;
    bool done = false;
    engine::Routine Read(std::string path) {
      auto request = engine::ReadRequest::Get(std::move(path));
      pending = request.get();
      co_await request->Send();
      pending = nullptr;
      done = request->result() == engine::ReadRequest::Result::Success && request->data().size() == 3;
    }
  };
  auto* reader = Object("R")->AddComponent<Reader>();
  reader->StartCoroutine(reader->Read((assetsDir() / "a.txt").string()));
  ASSERT_NE(reader->pending, nullptr);
  // The frame loop does not wait for the read here: frames go on while the
  // worker reads, and the first one after it finished delivers the read
  // and resumes the run.
  for (int frame = 0; frame < 10'000'000 && !reader->done; ++frame) {
    EXPECT_FALSE(reader->pending->isDone()) << "delivered only together with the resumption";
    frames(1);
    std::this_thread::yield();
  }
  EXPECT_TRUE(reader->done);
}

}  // namespace
