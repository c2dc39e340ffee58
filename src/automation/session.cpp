#include "automation/session.h"

#include "desktop/host/standins.h"
#include "engine/trace.h"

namespace automation {

Session::Session(SessionOptions options, std::ostream& out) : options_(std::move(options)), out_(out) {
  folders_ = std::make_unique<PrivateFolders>(options_.assetsDir, options_.keepDir);
  // Subscribed before the host exists, so that nothing the start writes is
  // missed.
  traceSubscription_ = engine::trace::Subscribe([this](const std::string& line) { OnTrace(line); });

  desktop::HostOptions host;
  host.assetsDir = folders_->assets().string();
  host.scenesDir = options_.scenesDir;
  host.dataDir = folders_->data().string();
  host.picturesDir = folders_->gallery().string();
  host.language = options_.language;
  host.platform = engine::PlatformKind::Android;
  host.settings = options_.settings;
  host.launchPrograms = false;
  // The game's folder is the script's own game/, absent until it makes it.
  packages::GameFolderSearch game;
  game.named = folders_->game().string();
  game.namedBy = "the script's game folder";
  host.game = game;
  host.settings.gameProcesses = folders_->processes().string();
  host_ = std::make_unique<desktop::Host>(std::move(host));
  // The launcher's programs are the script's own bin/: none until it says
  // the launcher is installed (game launcher on).
  game::ProgramSearch programs;
  programs.path = {folders_->programs().string()};
  host_->standIns().gameLink().settings().programs = programs;
  host_->standIns().opener().settings().programs = programs;
  names_ = std::make_unique<Names>(host_->runtime(), engine::TypeRegistry());
}

Session::~Session() {
  // The host goes first, so that what its end writes is still printed; the
  // folders go last.
  names_.reset();
  host_.reset();
  traceSubscription_ = rx::Subscription();
}

void Session::Start() { host_->Start(); }

void Session::OnTrace(const std::string& line) {
  // One lock for both, so that the printed order and the order that
  // `expect trace` sees are the same when lines come from two threads.
  std::lock_guard lock(outMutex_);
  std::int64_t time = timeMicros_.load();
  trace_.Add(time, line);
  out_ << FormatTime(time) << ' ' << line << '\n';
}

void Session::Print(const std::string& line) {
  std::lock_guard lock(outMutex_);
  out_ << line << '\n';
}

bool Session::quit() const { return host_->runtime().quitRequested(); }

std::int64_t Session::NextFrameMicros() const {
  auto& runtime = host_->runtime();
  return runtime.frameIndex() == 0 ? 0 : runtime.timeMicros() + engine::Runtime::kVirtualFrameMicros;
}

std::int64_t Session::EndAfter(double seconds) const {
  auto& runtime = host_->runtime();
  auto span = static_cast<std::int64_t>(seconds * 1e6 + 0.5);
  return (runtime.frameIndex() == 0 ? 0 : runtime.timeMicros()) + span;
}

bool Session::Frame() {
  if (quit()) return false;
  std::int64_t next = NextFrameMicros();
  timeMicros_.store(next);
  host_->runtime().RunFrame(next);
  return true;
}

void Session::Advance(double seconds) {
  const std::int64_t end = EndAfter(seconds);
  while (NextFrameMicros() <= end) {
    if (!Frame()) break;
  }
}

void Session::Pass() { ++passed_; }

void Session::Fail(const std::string& what) {
  ++failed_;
  Print(options_.scriptName + ":" + std::to_string(line_) + ": FAIL " + what);
}

}  // namespace automation
