#include "desktop/standins/opener_desktop.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <stdexcept>
#include <stop_token>
#include <utility>

#include "desktop/packages/pack_installer.h"
#include "desktop/standins/game_handoff.h"
#include "engine/trace.h"
#include "platform/engine/background_job.h"
#include "platform/engine.h"

namespace standins {

namespace {

using content_opener::HandOff;
using content_opener::Result;

std::string Absolute(const std::string& path) {
  std::error_code error;
  const auto absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

using InstallWork = HandOff (*)(const std::string&, const std::string&, const packages::InstallOptions&);

std::string StatusWord(packages::PackOutcome::Status status) {
  switch (status) {
    case packages::PackOutcome::Status::Installed: return "Installed";
    case packages::PackOutcome::Status::Replaced: return "Replaced";
    case packages::PackOutcome::Status::KeptNewer: return "Kept";
  }
  return "Installed";
}

// An install into the game's folder on the Installs lane. The flag and
// the stop source are shared with the work, which may outlive the hand-off
// by the moment it takes to see the stop.
class BackgroundInstall : public content_opener::PendingHandOff {
 public:
  struct Shared {
    std::atomic<bool> waiting{false};
    std::stop_source stop;
  };

  static std::unique_ptr<BackgroundInstall> Start(const std::string& path, const std::string& gameFolder,
                                                  InstallWork install) {
    auto shared = std::make_shared<Shared>();
    auto job = engine::BackgroundJob<HandOff>::Start(
        engine::JobLane::Installs, [path, gameFolder, shared, install](const engine::CancelToken&) {
          packages::InstallOptions options;
          options.stop = shared->stop.get_token();
          options.progress = [shared](const packages::InstallProgress& progress) {
            if (progress.stage == packages::InstallProgress::Stage::WaitingForLock) shared->waiting = true;
          };
          return install(path, gameFolder, options);
        });
    return std::unique_ptr<BackgroundInstall>(new BackgroundInstall(std::move(shared), std::move(job)));
  }
  ~BackgroundInstall() override { shared_->stop.request_stop(); }

  bool done() const override { return job_->isDone(); }
  bool waiting() const override { return !done() && shared_->waiting.load(); }
  HandOff result() override {
    if (job_->failed()) return HandOff{Result::Failed, {}, packages::Problem::None, "the install failed: " + job_->error()};
    return job_->value();
  }

 private:
  BackgroundInstall(std::shared_ptr<Shared> shared, std::unique_ptr<engine::BackgroundJob<HandOff>> job)
      : shared_(std::move(shared)), job_(std::move(job)) {}

  std::shared_ptr<Shared> shared_;
  std::unique_ptr<engine::BackgroundJob<HandOff>> job_;
};

void LogNotes(const std::string& gameFolder, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) engine::log::Info("In the game folder " + gameFolder + ": " + note);
}

}  // namespace

DesktopContentOpener::DesktopContentOpener(OpenerSettings settings) : settings_(std::move(settings)) {
  if (!settings_.game) return;
  const auto game = packages::FindGameFolder(*settings_.game);
  if (!game.exists()) return;
  try {
    engine::RunInBackground<std::vector<std::string>>(
        engine::JobLane::Installs,
        [folder = game.path](const engine::CancelToken&) { return packages::FinishInterruptedInstall(folder); },
        [folder = game.path](engine::BackgroundJob<std::vector<std::string>>& job) {
          if (job.failed()) engine::log::Warning("Cannot clean the game folder: " + job.error());
          else LogNotes(folder, job.value());
        });
  } catch (const std::logic_error&) {
    // No runtime runs (the opener on its own, in a test): here and now.
    try {
      LogNotes(game.path, packages::FinishInterruptedInstall(game.path));
    } catch (const std::exception& error) {
      engine::log::Warning(std::string("Cannot clean the game folder: ") + error.what());
    }
  }
}

std::unique_ptr<content_opener::PendingHandOff> DesktopContentOpener::Start(const std::string& given) {
  // What takes long is an install into the game's folder while the game is
  // not running; every other hand-off is Open's.
  if (given.empty() || !engine::files::Exists(given) || !settings_.game) return ContentOpener::Start(given);
  const auto game = packages::FindGameFolder(*settings_.game);
  if (!game.exists() || game::FindRunningGame(settings_.processFolder)) return ContentOpener::Start(given);
  try {
    return BackgroundInstall::Start(Absolute(given), game.path, &DesktopContentOpener::InstallIntoGame);
  } catch (const std::logic_error&) {
    return ContentOpener::Start(given);
  }
}

HandOff DesktopContentOpener::Open(const std::string& given) {
  if (given.empty() || !engine::files::Exists(given)) {
    engine::log::Error("File does not exist at path or permission denied: " + given);
    return HandOff{Result::NoFile, {}, packages::Problem::None, "no file at " + given};
  }
  const std::string path = Absolute(given);
  if (settings_.game) {
    const auto game = packages::FindGameFolder(*settings_.game);
    if (game.exists()) {
      const bool running = game::FindRunningGame(settings_.processFolder).has_value();
      if (running && HandedToRunningGame(path)) {
        opened_.push_back(path);
        HandOff handOff{Result::Opened, {}, packages::Problem::None, "handed to the running game's import"};
        handOff.gameRunning = true;
        handOff.openedWith = "Minecraft";
        handOff.openedByGame = true;
        return handOff;
      }
      HandOff handOff = InstallIntoGame(path, game.path);
      handOff.gameRunning = running;
      return handOff;
    }
  }
  if (!settings_.appAvailable) return NoApp(path, "no app is registered for this file");
  const std::optional<DefaultApp> app =
      settings_.launch ? DefaultAppFor(path, settings_.appQuery, engine::SystemLanguage()) : settings_.recordedApp;
  if (settings_.launch) {
    if (settings_.command.empty()) return NoApp(path, "no opener command is configured");
    std::vector<std::string> argv = settings_.command;
    argv.push_back(path);
    ProgramLauncher::Launched launched;
    try {
      launched = launcher_.Start(argv);
    } catch (const std::system_error& failure) {
      return NoApp(path, failure.what());
    }
    const auto wait = std::chrono::duration<double>(settings_.failureWaitSeconds);
    if (launched.exitStatus.wait_for(wait) == std::future_status::ready && launched.exitStatus.get() != 0) {
      return NoApp(path, settings_.command.front() + " ended with status " + std::to_string(launched.exitStatus.get()));
    }
  }
  opened_.push_back(path);
  engine::trace::Emit("open file " + path);
  HandOff handOff{Result::Opened, {}, packages::Problem::None, "handed to the opener"};
  if (app) {
    handOff.openedWith = app->name;
    handOff.openedByGame = app->isGame;
    if (settings_.launch) engine::log::Info("Handed " + path + " to " + app->name + (app->isGame ? " (the game)" : ""));
  }
  return handOff;
}

bool DesktopContentOpener::ShowFolder(const std::string& path) {
  const std::string folder = std::filesystem::path(Absolute(path)).parent_path().string();
  std::error_code error;
  if (path.empty() || !std::filesystem::is_directory(folder, error)) {
    engine::log::Error("Cannot show the folder of " + path + ": it is not there");
    return false;
  }
  if (settings_.launch) {
    if (settings_.command.empty()) return false;
    std::vector<std::string> argv = settings_.command;
    argv.push_back(folder);
    try {
      launcher_.Start(argv);
    } catch (const std::system_error& failure) {
      engine::log::Error("Cannot show the folder " + folder + ": " + failure.what());
      return false;
    }
  }
  engine::trace::Emit("open folder " + folder);
  return true;
}

HandOff DesktopContentOpener::InstallIntoGame(const std::string& path, const std::string& gameFolder,
                                              const packages::InstallOptions& options) {
  const packages::InstallReport report = packages::InstallPackage(path, gameFolder, options);
  LogNotes(gameFolder, report.notes);
  HandOff handOff;
  switch (report.result) {
    case packages::InstallReport::Result::Installed:
      handOff.result = Result::InstalledInGame;
      handOff.detail = "installed into " + gameFolder;
      engine::trace::Emit("open game " + path);
      for (const packages::PackOutcome& pack : report.packs) {
        const bool kept = pack.status == packages::PackOutcome::Status::KeptNewer;
        handOff.packs.push_back({pack.name, pack.version, pack.kind, pack.place, kept, pack.uuid});
        engine::log::Info(StatusWord(pack.status) + " " + pack.name + " " + pack.version + " in " + gameFolder + "/" +
                          pack.place + (kept ? " (newer than the package's " + pack.offeredVersion + ")" : ""));
        for (const std::string& copy : pack.removedCopies) {
          engine::log::Info("Removed the second copy of " + pack.name + " in " + gameFolder + "/" + copy);
        }
      }
      return handOff;
    case packages::InstallReport::Result::Refused:
      handOff.result = Result::Refused;
      handOff.problem = report.problem;
      break;
    case packages::InstallReport::Result::Failed:
    case packages::InstallReport::Result::Cancelled:
      handOff.result = Result::Failed;
      handOff.leftChanged = report.leftChanged;
      break;
  }
  handOff.detail = report.detail;
  engine::trace::Emit("open refused " + path);
  engine::log::Error("Not installed into the game folder " + gameFolder + ": " + path + ": " + report.detail);
  return handOff;
}

bool DesktopContentOpener::HandedToRunningGame(const std::string& path) {
  const auto running = game::FindRunningGame(settings_.processFolder);
  if (!running) return false;
  if (settings_.launch) {
    const GameImport import =
        HandToRunningGame(launcher_, *running, settings_.programs, path, settings_.importWaitSeconds);
    if (import.result != GameImport::Result::Handed) {
      engine::log::Warning("The running game did not take " + path + ": " + import.detail +
                           "; installing it into the game's folder, to show after a restart");
      return false;
    }
  }
  engine::trace::Emit("open import " + path);
  engine::log::Info("Handed " + path + " to the running game's import");
  return true;
}

HandOff DesktopContentOpener::NoApp(const std::string& path, const std::string& why) {
  engine::trace::Emit("open none " + path);
  engine::log::Error("No app can open " + path + ": " + why);
  return HandOff{Result::NoApp, {}, packages::Problem::None, why};
}

}  // namespace standins
