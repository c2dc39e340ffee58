// A small world for unit tests: a Runtime on the virtual clock with fresh
// temporary data and assets folders (removed again at the end), the app's
// component types registered, and helpers to run frames and build objects.
// It installs no SDKs or plugins; tests add the fakes they need.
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
#include <string>
#include <vector>

#include "engine/runtime.h"
#include "engine/trace.h"

class RuntimeFixture : public ::testing::Test {
 protected:
  RuntimeFixture();
  ~RuntimeFixture() override;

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
  const std::vector<std::string>& traceLines() const { return *trace_; }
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
  std::shared_ptr<std::vector<std::string>> trace_;
  rx::Subscription traceSubscription_;
  std::unique_ptr<engine::Runtime> runtime_;
};
