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
#include "desktop/host/world_commands.h"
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

// A command line that cannot be read (an unknown option or command, a
// missing or bad value): CLI11's own codes, from 100 up, are not the
// program's.
constexpr int kUsageError = 64;

// Every exit code of the program, whatever it was asked to do.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0   done: the window was closed, every check of the script passed, no scene file has a problem,\n"
    "      or the game command did what it was asked\n"
    "  1   the window could not start or failed, a check of the script failed, a scene file has a\n"
    "      problem, a game command refused or failed something (its line says why and whether anything\n"
    "      was changed), a folder of the game cannot be read, or the settings file cannot be used\n"
    "  2   the script, or the settings file it runs with, is wrong; or a game command found no game\n"
    "      folder\n"
    "  3   Minecraft is running, so a game command wrote nothing (install --world/--global, enable,\n"
    "      disable, remove)\n"
    "  4   a pack needs a pack that is not installed (install, enable; its line names it)\n"
    "  64  the command line is wrong: an unknown option or command, a missing or bad value";

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{
      "Java Edition Add-ons: four add-ons and five skins for Minecraft's mobile edition.\n"
      "Without options the app opens in a window (the mouse is the finger, Escape the back key).\n"
      "Where the game's folder is found (--game, the setting game.folder, or the community launcher's\n"
      "folder, native or Flatpak), Install puts the add-on's packs straight into it. The commands install,\n"
      "installed, worlds, enable, disable and remove do the same from the command line (--help on each)."};
  cli.set_version_flag("--version", "addons 1.0");
  cli.footer(kExitCodes);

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
  desktop::PackTarget installTarget;
  auto* install = cli.add_subcommand(
      "install",
      "Install add-on packages (.mcpack, .mcaddon) into the game's folder without a window: each pack goes "
      "into behavior_packs/, resource_packs/ or skin_packs/, replacing an older copy of the same pack whole "
      "(and removing any second copy of its uuid) and keeping a newer one; a package is installed whole or "
      "not at all. Prints one line per pack (name, version, folder), and names each pack a pack "
      "needs that is not installed. With --world or --global the packs are turned on as well, with the "
      "installed packs they need. While Minecraft runs, a plain install hands the packages to the running "
      "game's own import when the launcher's game client is found; --world and --global are refused. " +
          std::string(desktop::kExitCodesHelp));
  install->add_option("FILE", packageFiles, "The packages to install")->required();
  auto* installWorld = install->add_option(
      "--world", installTarget.world,
      "Turn the packs on in this world (its name as the game shows it, or its folder under minecraftWorlds/)");
  install->add_flag("--global", installTarget.global,
                    "Turn the resource packs on for the whole game (a behaviour pack is refused: it works only in a "
                    "world)")
      ->excludes(installWorld);
  install->fallthrough();
  auto* installed = cli.add_subcommand(
      "installed",
      "List the packs in the game's folder with their name, version and uuid, and the folders that are no "
      "usable pack. Exit code 0 listed, 1 a folder cannot be read (its line says so) or the settings cannot "
      "be used, 2 no game folder found, 64 the command line is wrong");
  installed->fallthrough();
  auto* worlds = cli.add_subcommand(
      "worlds",
      "List the game's worlds, newest first: the name the game shows, when it was last played and its folder "
      "under minecraftWorlds/. Exit code 0, or 2 when no game folder is found");
  worlds->fallthrough();

  std::vector<std::string> switchPacks;
  desktop::PackTarget switchTarget;
  auto addTarget = [&](CLI::App* command) {
    command->add_option("PACK", switchPacks, "Installed packs, each by its name, uuid or place (behavior_packs/NAME)")
        ->required();
    auto* world = command->add_option("--world", switchTarget.world, "In this world (its name or folder)");
    auto* global = command->add_flag("--global", switchTarget.global, "For the whole game (resource packs only)");
    world->excludes(global);
    command->fallthrough();
  };
  auto* enable = cli.add_subcommand(
      "enable",
      "Turn installed packs on in a world or for the whole game, with the installed packs they need; each is "
      "listed once, entries of other packs are kept. Refused while Minecraft runs. " +
          std::string(desktop::kExitCodesHelp));
  addTarget(enable);
  auto* disable = cli.add_subcommand(
      "disable",
      "Turn packs off in a world or for the whole game; a pack that is no longer installed is taken off by its "
      "uuid. Says which packs left on still need it. Refused while Minecraft runs. " +
          std::string(desktop::kExitCodesHelp));
  addTarget(disable);
  std::vector<std::string> removePacks;
  auto* remove = cli.add_subcommand(
      "remove",
      "Take installed packs out of the game's folder, each by its name, uuid or place; names the worlds whose "
      "lists still name it (the game shows it there as missing). Refused while Minecraft runs. " +
          std::string(desktop::kExitCodesHelp));
  remove->add_option("PACK", removePacks, "The packs to remove")->required();
  remove->fallthrough();

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version end here too, with code 0; cli.exit prints what
    // each asked for, or what is wrong.
    return cli.exit(error) == 0 ? 0 : kUsageError;
  }

  if ((enable->parsed() || disable->parsed()) && !switchTarget.any()) {
    cli.exit(CLI::RequiredError("--world NAME or --global"));
    return kUsageError;
  }
  const bool gameCommand = install->parsed() || installed->parsed() || worlds->parsed() || enable->parsed() ||
                           disable->parsed() || remove->parsed();
  if (gameCommand) {
    try {
      auto settings = PackageCommandSettings(config);
      if (!settings) return desktop::kExitRefused;
      desktop::GameCommandSetup setup;
      setup.search = desktop::GameFolderSearchFor(game, *settings);
      setup.processFolder = settings->gameProcesses;
      setup.programs = game::ProgramSearch::FromEnvironment();
      setup.assetsFolder = assets;
      if (install->parsed()) return desktop::InstallAndTurnOn(setup, packageFiles, installTarget, std::cout);
      if (installed->parsed()) return desktop::ListInstalledPacks(setup.search, std::cout);
      if (worlds->parsed()) return desktop::ListWorlds(setup, std::cout);
      if (enable->parsed()) return desktop::EnablePacks(setup, switchPacks, switchTarget, std::cout);
      if (disable->parsed()) return desktop::DisablePacks(setup, switchPacks, switchTarget, std::cout);
      return desktop::RemovePacks(setup, removePacks, std::cout);
    } catch (const std::exception& error) {
      std::cout << "addons: " << error.what() << "\n";
      return desktop::kExitRefused;
    }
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
