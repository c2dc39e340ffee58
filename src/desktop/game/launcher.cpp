#include "desktop/game/launcher.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace game {

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool Executable(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

ProgramSearch ProgramSearch::FromEnvironment() {
  ProgramSearch search;
  const std::string path = Env("PATH");
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    // An empty or relative entry would look in the working folder: skipped.
    if (std::string folder = path.substr(start, end - start); fs::path(folder).is_absolute()) {
      search.path.push_back(std::move(folder));
    }
    start = end + 1;
  }
  if (const std::string user = Env("FLATPAK_USER_DIR"); !user.empty()) {
    search.flatpakInstallations.push_back(user);
  } else if (const std::string data = Env("XDG_DATA_HOME"); fs::path(data).is_absolute()) {
    search.flatpakInstallations.push_back((fs::path(data) / "flatpak").string());
  } else if (const std::string home = Env("HOME"); !home.empty()) {
    search.flatpakInstallations.push_back((fs::path(home) / ".local" / "share" / "flatpak").string());
  }
  search.flatpakInstallations.push_back("/var/lib/flatpak");
  return search;
}

std::string FindProgram(const ProgramSearch& search, const std::string& name) {
  for (const std::string& folder : search.path) {
    const fs::path candidate = fs::path(folder) / name;
    if (Executable(candidate)) return candidate.string();
  }
  return "";
}

bool FlatpakInstalled(const ProgramSearch& search) {
  if (FindProgram(search, "flatpak").empty()) return false;
  for (const std::string& installation : search.flatpakInstallations) {
    std::error_code error;
    if (fs::is_directory(fs::path(installation) / "app" / kFlatpakApp, error)) return true;
  }
  return false;
}

std::optional<Command> LauncherCommand(const ProgramSearch& search) {
  if (std::string native = FindProgram(search, "mcpelauncher-ui-qt"); !native.empty()) {
    return Command{{native}, "the launcher"};
  }
  if (FlatpakInstalled(search)) {
    return Command{{FindProgram(search, "flatpak"), "run", kFlatpakApp}, "the launcher's Flatpak"};
  }
  return std::nullopt;
}

std::optional<Command> ImportCommand(const ProgramSearch& search, const RunningGame& running,
                                     const std::string& package) {
  if (running.flatpak) {
    const std::string flatpak = FindProgram(search, "flatpak");
    if (flatpak.empty()) return std::nullopt;
    // The sandbox sees no file of the host: the file is forwarded to it
    // through the document portal.
    return Command{{flatpak, "run", "--command=mcpelauncher-client", "--file-forwarding", kFlatpakApp, "@@", package,
                    "@@"},
                   "the launcher's Flatpak"};
  }
  // The running game's own program first (it may live where PATH does not
  // reach, inside an AppImage), else the client on PATH.
  std::string client;
  if (fs::path(running.program).is_absolute() && Executable(running.program)) client = running.program;
  if (client.empty()) client = FindProgram(search, fs::path(running.program).filename().string());
  if (client.empty()) client = FindProgram(search, "mcpelauncher-client");
  if (client.empty()) return std::nullopt;
  return Command{{client, package}, "the launcher"};
}

std::string ImportProblem(const std::string& path) {
  const fs::path file(path);
  if (!file.is_absolute()) return "the path is not absolute";
  if (path.find('&') != std::string::npos) return "the path holds \"&\"";
  const std::string extension = file.extension().string();
  if (extension != ".mcpack" && extension != ".mcaddon") return "the file does not end in .mcpack or .mcaddon";
  return "";
}

}  // namespace game
