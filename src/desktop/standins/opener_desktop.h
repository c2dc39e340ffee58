// The desktop's content opener. Where the game's data folder is found, it
// installs the package's packs straight into it; otherwise it hands the
// file to the desktop's opener program (xdg-open), or to the command of the
// settings, which opens it with the program registered for its type.
//
// - An empty path, or one that names no file: the error line "File does not
//   exist at path or permission denied: " followed by the path, and nothing
//   else.
// - A game folder exists and the game runs: the package goes to the running
//   game's own import through the launcher's client (game_handoff.h), the
//   trace line "open import PATH"; with `launch` off that is only recorded.
//   When the client is not found or fails, it is installed as below and the
//   hand-off says that the game runs (its packs show after a restart).
// - A game folder exists: the package is installed into it (pack_installer);
//   the trace line "open game PATH" and an info line per pack, or, when the
//   package is refused or cannot be written, "open refused PATH" and an
//   error line with the reason.
// - Otherwise, an app is registered (appAvailable): the desktop is asked
//   which app opens the file (default_app.h), the command is started
//   without a shell, with the path as one more argument; the trace line
//   "open file PATH" and an info line naming the app when it is known. It is waited for no longer than `failureWaitSeconds`:
//   xdg-open that finds no app for the file ends at once with a failure,
//   which then counts as no app. With `launch` off (scenarios, tests) the
//   hand-off is only recorded.
// - No app registered, or the command cannot be started: the trace line
//   "open none PATH" and an error line saying that no app can open it.
//
// A relative path is made absolute first, so that the program can never
// take it for an option.
//
// Start runs the install into the game's folder as background work (the
// Installs lane), saying while it waits for another install into that
// folder to end; every other hand-off is Open's, done at once. The clean-up
// of an interrupted install at start runs as background work too.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/game/game_process.h"
#include "desktop/game/launcher.h"
#include "desktop/packages/game_folder.h"
#include "desktop/packages/pack_installer.h"
#include "desktop/standins/default_app.h"
#include "desktop/standins/opener_launcher.h"
#include "platform/content_opener.h"

namespace standins {

struct OpenerSettings {
  // Whether an app is registered for the file (the scenario command
  // "opener app on|off").
  bool appAvailable = true;
  // The program and its first arguments; the path is appended.
  std::vector<std::string> command{"xdg-open"};
  // Whether a hand-off starts the command or is only recorded.
  bool launch = true;
  // Where to look for the game's folder; none: packages always go to the
  // command.
  std::optional<packages::GameFolderSearch> game;
  // How long a started command may take to fail before the hand-off counts
  // as done; a command still running then has taken the file.
  double failureWaitSeconds = 1.0;
  // Where the running game is looked for, and the launcher's programs that
  // hand a package to it.
  std::string processFolder = game::kProcessRoot;
  game::ProgramSearch programs = game::ProgramSearch::FromEnvironment();
  // How long the running game may take to take a package.
  double importWaitSeconds = 5.0;
  // Which app the command opens a file with, asked of the desktop before
  // it starts, so that the hand-off can say what took the package.
  AppQuery appQuery{};
  // The app that takes a hand-off that is only recorded (`launch` off):
  // by default the game, as on a phone with Minecraft; none: not known.
  std::optional<DefaultApp> recordedApp = DefaultApp{"Minecraft", "", true};
};

class DesktopContentOpener : public content_opener::ContentOpener {
 public:
  // Finishes what an install that was cut short left in the game's folder,
  // when no other install is at work there.
  explicit DesktopContentOpener(OpenerSettings settings = {});

  // Changes apply to the next hand-off.
  OpenerSettings& settings() { return settings_; }

  content_opener::HandOff Open(const std::string& path) override;
  std::unique_ptr<content_opener::PendingHandOff> Start(const std::string& path) override;
  // The command given the file's folder; the trace line "open folder DIR".
  bool ShowFolder(const std::string& path) override;

  // The paths handed to an app so far, in order (recorded ones included).
  const std::vector<std::string>& opened() const { return opened_; }
  // The programs started so far.
  std::vector<ProgramLauncher::Launched> launched() const { return launcher_.launched(); }

 private:
  content_opener::HandOff NoApp(const std::string& path, const std::string& why);
  // On any thread: it touches nothing of the opener.
  static content_opener::HandOff InstallIntoGame(const std::string& path, const std::string& gameFolder,
                                                 const packages::InstallOptions& options = {});
  // The running game's import took the package.
  bool HandedToRunningGame(const std::string& path);

  OpenerSettings settings_;
  std::vector<std::string> opened_;
  ProgramLauncher launcher_;
};

}  // namespace standins
