// The desktop host: everything the app needs around it to run on a desktop.
// It builds the runtime for the given folders, language and platform,
// creates the stand-in SDKs and plugins from the settings, installs them
// behind the platform interfaces (and takes them out again when it goes),
// registers the app's component types and starts the first scene. The
// window and the scenario runner each drive one Host.
//
//   desktop::HostOptions options;
//   options.assetsDir = ...; options.scenesDir = ...;
//   options.settings = desktop::LoadSettings(configFile);
//   desktop::Host host(std::move(options));
//   host.Start();
//   host.runtime().RunFrame(...);
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/host/settings.h"
#include "desktop/packages/game_folder.h"
#include "engine/runtime.h"
#include "platform/engine.h"

namespace desktop {

struct HostOptions {
  std::string assetsDir;  // the streaming-assets folder the app reads
  std::string scenesDir;  // the folder that holds scenes.json
  // Empty: the settings' folder, else the desktop's default.
  std::string dataDir;
  std::string picturesDir;
  std::string language = "en";
  engine::PlatformKind platform = engine::PlatformKind::Android;
  Settings settings;
  // Whether a hand-off starts the configured opener program (the window)
  // or is only recorded (scenarios and tests, which must not start
  // programs on the desktop).
  bool launchPrograms = true;
  // Where the content opener looks for the game's folder to install
  // packages into; none: it never does.
  std::optional<packages::GameFolderSearch> game;
  // Whether each frame waits for the reads and copies sent before it, so
  // that they complete on the next frame (scenarios and tests, on the
  // virtual clock), or lets them complete when they are done (the window,
  // which must never wait on a file).
  bool deterministicReads = true;
};

class StandIns;

class Host {
 public:
  explicit Host(HostOptions options);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Loads scene 0 as a phone starts the app. Throws engine::SceneError.
  void Start();

  engine::Runtime& runtime() { return *runtime_; }
  const HostOptions& options() const { return options_; }
  const Settings& settings() const { return options_.settings; }
  // The folders in use, made when missing.
  const std::string& dataPath() const { return dataPath_; }
  const std::string& picturesPath() const { return picturesPath_; }

  // The stand-ins, for the window's overlays and the runner's controls.
  StandIns& standIns() { return *standIns_; }

 private:
  HostOptions options_;
  std::string dataPath_;
  std::string picturesPath_;
  std::unique_ptr<engine::Runtime> runtime_;
  std::unique_ptr<StandIns> standIns_;
};

}  // namespace desktop
