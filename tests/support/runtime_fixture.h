// A small world for unit tests: a Runtime on the virtual clock with fresh
// temporary data and assets folders (removed again at the end), the app's
// component types registered, and helpers to run frames and build objects.
// It installs no SDKs or plugins; tests add the fakes they need.
//
// EngineFixture is the same without the app's types (the engine's own tests
// use it, so that they do not link the app). Both begin and end with every
// registered class-wide value as a fresh process has it, so that no test
// sees what another left behind.
//
//   class MyTest : public RuntimeFixture {};
//   TEST_F(MyTest, ...) {
//     auto* panel = Object("Panel");
//     auto* thing = panel->AddComponent<Thing>();
//     frames(1);        // Start, Update, step functions of one frame
//     advance(0.5);     // 50 frames of 10 ms
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "app/register_types.h"
#include "engine/trace.h"

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture();
  ~EngineFixture() override;

  engine::Runtime& runtime() { return *runtime_; }

  // Runs n frames of 10 ms on the virtual clock.
  void frames(int n = 1);
  // Runs frames until `seconds` of virtual time have passed.
  void advance(double seconds);

  // A new object: a root of the running world, or a child of `parent`. It
  // goes through the lifecycle at once (Awake, OnEnable; Start on the next
  // frame).
  engine::GameObject* Object(const std::string& name, engine::GameObject* parent = nullptr);

  // The folders of this test, and a file path inside each.
  const std::filesystem::path& dataDir() const { return dataDir_; }
  const std::filesystem::path& assetsDir() const { return assetsDir_; }
  // Writes a file under the assets folder (creating its folders).
  void PutAsset(const std::string& relativePath, const std::string& content);

  // Every trace line since the fixture was made (log lines included), and
  // the log lines alone, as "info TEXT", "warning TEXT", "error TEXT".
  // Lines may come from other threads; these return copies.
  std::vector<std::string> traceLines() const;
  std::vector<std::string> logLines() const;
  bool HasTrace(const std::string& line) const;

  // Options a test may change before calling Restart().
  engine::RuntimeOptions options;
  // Makes a new Runtime with `options` (the old one ends first).
  void Restart();

 private:
  std::filesystem::path root_;
  std::filesystem::path dataDir_;
  std::filesystem::path assetsDir_;
  struct TraceLog {
    std::mutex mutex;
    std::vector<std::string> lines;
  };
  std::shared_ptr<TraceLog> trace_;
  rx::Subscription traceSubscription_;
  std::unique_ptr<engine::Runtime> runtime_;
};

// The app's types are added before EngineFixture makes the runtime, so
// that their class-wide values are those of a fresh process from the start.
struct AppTypesRegistered {
  AppTypesRegistered() { app::RegisterTypes(engine::TypeRegistry()); }
};

class RuntimeFixture : private AppTypesRegistered, public EngineFixture {};
