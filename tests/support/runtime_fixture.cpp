#include "support/runtime_fixture.h"

#include <atomic>
#include <fstream>
#include <random>
#include <unistd.h>


namespace fs = std::filesystem;

namespace {
fs::path FreshFolder() {
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = base / ("addons-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                                 std::to_string(random()));
    std::error_code ec;
    if (fs::create_directory(candidate, ec)) return candidate;
  }
  throw std::runtime_error("cannot make a temporary folder under " + base.string());
}
}  // namespace

EngineFixture::EngineFixture() : trace_(std::make_shared<TraceLog>()) {
  root_ = FreshFolder();
  dataDir_ = root_ / "data";
  assetsDir_ = root_ / "assets";
  fs::create_directories(dataDir_);
  fs::create_directories(assetsDir_);
  options.dataPath = dataDir_.string();
  options.assetsPath = assetsDir_.string();
  options.sceneListPath = (root_ / "scenes" / "scenes.json").string();
  auto log = trace_;
  traceSubscription_ = engine::trace::Subscribe([log](const std::string& line) {
    std::lock_guard lock(log->mutex);
    log->lines.push_back(line);
  });
  engine::TypeRegistry().ResetClassWideValues();
  runtime_ = std::make_unique<engine::Runtime>(options);
}

EngineFixture::~EngineFixture() {
  runtime_.reset();
  engine::TypeRegistry().ResetClassWideValues();
  traceSubscription_.Dispose();
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void EngineFixture::Restart() {
  runtime_.reset();
  runtime_ = std::make_unique<engine::Runtime>(options);
}

void EngineFixture::frames(int n) {
  for (int i = 0; i < n; ++i) {
    const std::int64_t next =
        runtime_->frameIndex() == 0 ? 0 : runtime_->timeMicros() + engine::Runtime::kVirtualFrameMicros;
    runtime_->RunFrame(next);
  }
}

void EngineFixture::advance(double seconds) { runtime_->Advance(seconds); }

engine::GameObject* EngineFixture::Object(const std::string& name, engine::GameObject* parent) {
  auto object = std::make_unique<engine::GameObject>(name);
  if (parent) return parent->AddChild(std::move(object));
  return runtime_->AddRoot(std::move(object));
}

void EngineFixture::PutAsset(const std::string& relativePath, const std::string& content) {
  const fs::path file = assetsDir_ / relativePath;
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::vector<std::string> EngineFixture::traceLines() const {
  std::lock_guard lock(trace_->mutex);
  return trace_->lines;
}

std::vector<std::string> EngineFixture::logLines() const {
  std::vector<std::string> out;
  for (auto& line : traceLines()) {
    if (line.rfind("log ", 0) == 0) out.push_back(line.substr(4));
  }
  return out;
}

bool EngineFixture::HasTrace(const std::string& line) const {
  for (auto& item : traceLines())
    if (item == line) return true;
  return false;
}
