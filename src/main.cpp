// The player's entry point: opens the app in a window, runs a scenario
// script headless, checks the scene files, or installs add-on packages into
// the game's folder.
#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/register_types.h"
#include "automation/run_script.h"
#include "desktop/host/game_search.h"
#include "desktop/host/install_commands.h"
#include "desktop/host/settings.h"
#include "desktop/render/scene_check.h"
#include "desktop/window/window.h"
#include "engine/runtime.h"

namespace {

std::string SourceFolder(const std::string& name) {
  return (std::filesystem::path(ADDONS_SOURCE_DIR) / name).string();
}

// Checks every given scene file (or every scene of the list) as the window
// does before it starts, and prints each problem on a line of its own.
int CheckScenes(const std::string& scenesDir, const std::string& assetsDir, std::vector<std::string> files) {
  app::RegisterTypes(engine::TypeRegistry());
  engine::RuntimeOptions options;
  options.sceneListPath = (std::filesystem::path(scenesDir) / "scenes.json").string();
  options.dataPath = std::filesystem::temp_directory_path().string();
  options.assetsPath = assetsDir;
  try {
    engine::Runtime runtime(options);
    // A bare --check-scenes hands over one empty value.
    std::erase(files, std::string());
    if (files.empty()) {
      for (auto& [number, file] : runtime.sceneFiles()) files.push_back(std::move(file));
    }
    render::PictureCache pictures(assetsDir);
    const std::vector<std::string> problems = render::SceneFileProblems(runtime, files, pictures);
    for (const std::string& problem : problems) std::cout << problem << "\n";
    if (problems.empty()) {
      std::cout << files.size() << " scene files checked, no problems\n";
      return 0;
    }
    std::cout << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    return 1;
  } catch (const std::exception& error) {
    std::cout << error.what() << "\n";
    return 1;
  }
}

// The settings for the package commands; nullopt (and the reasons
// printed) when the settings file cannot be used.
std::optional<desktop::Settings> PackageCommandSettings(const std::string& config) {
  try {
    return desktop::LoadSettings(config);
  } catch (const desktop::SettingsError& error) {
    std::cout << "addons: the settings cannot be used:\n" << error.what() << "\n";
    return std::nullopt;
  }
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Java Edition Add-ons: four add-ons and five skins for Minecraft's mobile edition.\n"
      "Without options the app opens in a window (the mouse is the finger, Escape the back key).\n"
      "Where the game's folder is found (--game, the setting game.folder, or the community launcher's\n"
      "folder, native or Flatpak), Install puts the add-on's packs straight into it."};
  cli.set_version_flag("--version", "addons 1.0");

  std::string script;
  std::string language;
  std::string assets = SourceFolder("assets");
  std::string scenes = SourceFolder("scenes");
  std::string config;
  std::string keep;
  std::string data;
  std::string platform = "android";
  double scale = 0;
  std::string game;
  std::vector<std::string> checkFiles;

  cli.add_option("--script", script,
                 "Run the scenario script FILE headless on a virtual clock and check what the app does "
                 "(docs/scenarios.md); exit code 0 all checks passed, 1 a check failed, 2 the script is wrong")
      ->option_text("FILE");
  cli.add_option("--lang", language,
                 "The device language as a language tag (en, ru, es, pt-BR, ar, ...); default: the "
                 "environment's locale in the window, en in scripts")
      ->option_text("CODE");
  cli.add_option("--assets", assets, "The folder of the app's assets (packs, skins, pictures)")
      ->option_text("DIR");
  cli.add_option("--scenes", scenes, "The folder of the scene files and scenes.json")->option_text("DIR");
  cli.add_option("--config", config,
                 "The settings file (TOML, docs/settings.md); default: ~/.config/addons/settings.toml "
                 "when it exists, else built-in defaults")
      ->option_text("FILE");
  cli.add_option("--keep", keep, "With --script: keep the private data and gallery folders in DIR")
      ->option_text("DIR");
  cli.add_option("--data", data, "In the window: the app's persistent data folder (default from the settings)")
      ->option_text("DIR");
  cli.add_option("--platform", platform, "The platform the app is told it runs on")
      ->check(CLI::IsMember({"android", "editor-windows", "desktop"}));
  cli.add_option("--scale", scale, "In the window: pixels per canvas unit (default: fit the screen)")
      ->check(CLI::Range(0.25, 4.0));
  cli.add_option("--game", game,
                 "The game's data folder (games/com.mojang) to install packages into; default: the setting "
                 "game.folder, else the community launcher's folder (~/.local/share/mcpelauncher/games/"
                 "com.mojang, or its Flatpak's under ~/.var/app/io.mrarm.mcpelauncher)")
      ->option_text("DIR");
  auto* check = cli.add_option("--check-scenes", checkFiles,
                               "Load each scene FILE (default: every scene of the list), print every "
                               "problem found and exit non-zero when there is one")
                    ->expected(0, -1)
                    ->option_text("[FILE...]");

  std::vector<std::string> packageFiles;
  auto* install = cli.add_subcommand(
      "install",
      "Install add-on packages (.mcpack, .mcaddon) into the game's folder without a window: each pack goes "
      "into behavior_packs/, resource_packs/ or skin_packs/, replacing an older copy of the same pack whole "
      "and keeping a newer one. Prints one line per pack (name, version, folder). Exit code 0 every pack "
      "installed, 1 a package was refused (its line says why; nothing of it is installed), 2 no game "
      "folder found");
  install->add_option("FILE", packageFiles, "The packages to install")->required();
  install->fallthrough();
  auto* installed = cli.add_subcommand(
      "installed",
      "List the packs in the game's folder with their name, version and uuid. Exit code 0, or 2 when no "
      "game folder is found");
  installed->fallthrough();

  CLI11_PARSE(cli, argc, argv);

  if (install->parsed() || installed->parsed()) {
    auto settings = PackageCommandSettings(config);
    if (!settings) return 1;
    const auto search = desktop::GameFolderSearchFor(game, *settings);
    if (install->parsed()) return desktop::InstallPackages(packageFiles, search, std::cout);
    return desktop::ListInstalledPacks(search, std::cout);
  }

  if (check->count() > 0) return CheckScenes(scenes, assets, checkFiles);

  if (!script.empty()) {
    automation::ScriptOptions options;
    options.script = script;
    if (!language.empty()) options.language = language;
    options.assetsDir = assets;
    options.scenesDir = scenes;
    options.configFile = config;
    options.keepDir = keep;
    return automation::RunScript(options);
  }

  window::WindowOptions options;
  options.assetsDir = assets;
  options.scenesDir = scenes;
  options.configFile = config;
  options.language = language;
  options.dataDir = data;
  options.gameDir = game;
  options.platform = platform;
  options.scale = scale;
  return window::Run(options);
}
