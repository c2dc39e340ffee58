#include "desktop/window/app_start.h"

#include <future>
#include <ostream>

#include "desktop/host/game_search.h"
#include "desktop/host/settings.h"
#include "desktop/render/picture_cache.h"
#include "desktop/render/scene_check.h"
#include "desktop/render/start_check.h"
#include "desktop/window/environment_language.h"

namespace window {

std::optional<engine::PlatformKind> ParsePlatform(const std::string& name) {
  if (name == "android") return engine::PlatformKind::Android;
  if (name == "editor-windows") return engine::PlatformKind::EditorWindows;
  if (name == "desktop") return engine::PlatformKind::Desktop;
  return std::nullopt;
}

std::vector<std::string> SceneFilesOf(desktop::Host& host) {
  std::vector<std::string> files;
  for (auto& [number, file] : host.runtime().sceneFiles()) files.push_back(std::move(file));
  return files;
}

std::vector<std::string> StartProblems(desktop::Host& host, render::PictureCache& pictures) {
  // The fonts on a thread of their own beside the scene files: both are
  // slow parts of a start, and neither needs the other.
  std::future<std::vector<std::string>> fonts = std::async(std::launch::async, render::MissingFonts);
  const std::vector<std::string> scenes = render::SceneFileProblems(host.runtime(), SceneFilesOf(host), pictures);
  std::vector<std::string> problems = fonts.get();
  problems.insert(problems.end(), scenes.begin(), scenes.end());
  return problems;
}

std::unique_ptr<desktop::Host> StartHost(const WindowOptions& options, std::ostream& messages) {
  render::PictureCache pictures(options.assetsDir);
  return StartHost(options, messages, pictures);
}

std::string DesktopAddress(const std::string& url) {
  const std::string store = "market://details?";
  if (url.rfind(store, 0) == 0) return "https://play.google.com/store/apps/details?" + url.substr(store.size());
  return url;
}

std::unique_ptr<desktop::Host> StartHost(const WindowOptions& options, std::ostream& messages,
                                         render::PictureCache& pictures) {
  const auto platform = ParsePlatform(options.platform);
  if (!platform) {
    messages << "addons: unknown platform \"" << options.platform << "\" (android, editor-windows or desktop)\n";
    return nullptr;
  }
  desktop::HostOptions hostOptions;
  try {
    hostOptions.settings = desktop::LoadSettings(options.configFile);
  } catch (const desktop::SettingsError& error) {
    messages << "addons: the settings cannot be used:\n" << error.what() << "\n";
    return nullptr;
  }
  hostOptions.assetsDir = options.assetsDir;
  hostOptions.scenesDir = options.scenesDir;
  hostOptions.dataDir = options.dataDir;
  hostOptions.language = options.language.empty() ? EnvironmentLanguage() : options.language;
  hostOptions.platform = *platform;
  hostOptions.launchPrograms = true;
  hostOptions.game = desktop::GameFolderSearchFor(options.gameDir, hostOptions.settings);
  // Frames on the real clock never wait for a file.
  hostOptions.deterministicReads = false;

  std::unique_ptr<desktop::Host> host;
  try {
    host = std::make_unique<desktop::Host>(std::move(hostOptions));
    const std::vector<std::string> problems = StartProblems(*host, pictures);
    if (!problems.empty()) {
      messages << "addons: cannot show the app's screens:\n";
      for (const auto& problem : problems) messages << "  " << problem << "\n";
      return nullptr;
    }
    host->Start();
  } catch (const engine::SceneError& error) {
    messages << "addons: the scenes cannot be loaded:\n";
    for (const auto& problem : error.problems()) messages << "  " << problem << "\n";
    return nullptr;
  } catch (const std::exception& error) {
    messages << "addons: cannot start: " << error.what() << "\n";
    return nullptr;
  }
  return host;
}

}  // namespace window
