#include "desktop/game/game_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <vector>

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kClient = "mcpelauncher-client";
// A command line longer than this is read only this far.
constexpr std::size_t kMaxCommandLine = 1 << 16;

std::vector<std::string> CommandLine(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string text(kMaxCommandLine, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    arguments.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

std::string LinkTarget(const fs::path& link) {
  std::error_code error;
  const fs::path target = fs::read_symlink(link, error);
  return error ? "" : target.string();
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace

bool IsGameClientName(const std::string& fileName) {
  if (fileName == kClient) return true;
  // Builds for other processors: "mcpelauncher-client-arm64-v8a".
  return fileName.size() > kClient.size() + 1 && fileName.starts_with(kClient) && fileName[kClient.size()] == '-';
}

std::optional<RunningGame> FindRunningGame(const std::string& processRoot) {
  const uid_t me = ::getuid();
  std::vector<long> pids;
  std::error_code error;
  for (const auto& item : fs::directory_iterator(processRoot, error)) {
    const std::string name = item.path().filename().string();
    long pid = 0;
    const auto parsed = std::from_chars(name.data(), name.data() + name.size(), pid);
    if (parsed.ec == std::errc() && parsed.ptr == name.data() + name.size() && pid > 0) pids.push_back(pid);
  }
  std::sort(pids.begin(), pids.end());
  for (long pid : pids) {
    const fs::path folder = fs::path(processRoot) / std::to_string(pid);
    struct stat owner {};
    if (::stat(folder.c_str(), &owner) != 0 || owner.st_uid != me) continue;
    const std::vector<std::string> arguments = CommandLine(folder / "cmdline");
    std::string program = arguments.empty() ? "" : arguments.front();
    if (!IsGameClientName(fs::path(program).filename().string())) {
      // A process may have changed its command line; its program still shows.
      program = LinkTarget(folder / "exe");
      if (!IsGameClientName(fs::path(program).filename().string())) continue;
    }
    // "mcpelauncher-client FILE" forwards FILE to a running game and ends.
    if (arguments.size() == 2 && !arguments[1].empty() && arguments[1][0] != '-') continue;
    RunningGame game;
    game.pid = pid;
    game.program = program;
    // Flatpak puts .flatpak-info at the root of every sandbox.
    game.flatpak = Exists(folder / "root" / ".flatpak-info") || program.starts_with("/app/");
    return game;
  }
  return std::nullopt;
}

}  // namespace game
