#include "desktop/standins/game_handoff.h"

#include <signal.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <system_error>
#include <variant>

#include "desktop/game/installed_packs.h"

namespace standins {

namespace fs = std::filesystem;

namespace {

// A temporary folder that goes with the object.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "addons-import-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    path_ = pattern;
  }
  ~TemporaryFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The file's name with what the game's import cannot take replaced, and
// the extension its packs call for.
std::string ImportName(const fs::path& package) {
  std::string stem = package.stem().string();
  for (char& c : stem) {
    if (c == '&') c = '+';
  }
  if (stem.empty() || stem.starts_with('.')) stem = "package" + stem;
  const auto manifests = game::PackageManifests(package.string());
  const auto* packs = std::get_if<std::vector<packages::Manifest>>(&manifests);
  return stem + (packs && packs->size() == 1 ? ".mcpack" : ".mcaddon");
}

}  // namespace

GameImport HandToRunningGame(ProgramLauncher& launcher, const game::RunningGame& running,
                             const game::ProgramSearch& programs, const std::string& package, double waitSeconds) {
  GameImport outcome;
  std::error_code error;
  fs::path path = fs::absolute(package, error).lexically_normal();
  if (error) path = package;

  std::optional<TemporaryFolder> copyFolder;
  try {
    if (!game::ImportProblem(path.string()).empty()) {
      copyFolder.emplace();
      const fs::path copy = copyFolder->path() / ImportName(path);
      fs::copy_file(path, copy);
      path = copy;
    }
  } catch (const std::exception& failure) {
    outcome.result = GameImport::Result::Failed;
    outcome.detail = std::string("cannot make a copy the game can take: ") + failure.what();
    return outcome;
  }

  const auto command = game::ImportCommand(programs, running, path.string());
  if (!command) {
    outcome.detail = running.flatpak ? "flatpak is not found" : "the game client mcpelauncher-client is not found";
    return outcome;
  }
  outcome.via = command->what;
  ProgramLauncher::Launched launched;
  try {
    launched = launcher.Start(command->argv);
  } catch (const std::system_error& failure) {
    outcome.result = GameImport::Result::Failed;
    outcome.detail = failure.what();
    return outcome;
  }
  if (launched.exitStatus.wait_for(std::chrono::duration<double>(waitSeconds)) != std::future_status::ready) {
    // A game that does not answer: the client is ours to end.
    ::kill(launched.pid, SIGTERM);
    if (launched.exitStatus.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
      ::kill(launched.pid, SIGKILL);
      launched.exitStatus.wait();
    }
    outcome.result = GameImport::Result::Failed;
    outcome.detail = "the running game did not answer";
    return outcome;
  }
  const int status = launched.exitStatus.get();
  if (status != 0) {
    outcome.result = GameImport::Result::Failed;
    outcome.detail = "the game client ended with status " + std::to_string(status);
    return outcome;
  }
  outcome.result = GameImport::Result::Handed;
  return outcome;
}

}  // namespace standins
