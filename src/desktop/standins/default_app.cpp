#include "desktop/standins/default_app.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/standins/program_output.h"

namespace standins {

namespace fs = std::filesystem;

namespace {

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The first line of a program's answer, trimmed.
std::string FirstLine(const std::string& output) { return Trimmed(output.substr(0, output.find('\n'))); }

// A desktop id names a file in an applications folder, nothing else.
bool PlainDesktopId(const std::string& id) {
  return id.size() > 8 && id.ends_with(".desktop") && id.find('/') == std::string::npos &&
         id.find('\0') == std::string::npos && !id.starts_with(".");
}

// The entry's file: "a-b.desktop" may also live as "a/b.desktop", one
// prefix folder per dash, as the desktop entry rules allow.
std::optional<fs::path> EntryFile(const std::vector<std::string>& folders, const std::string& id) {
  for (const std::string& folder : folders) {
    std::string relative = id;
    while (true) {
      const fs::path candidate = fs::path(folder) / relative;
      std::error_code error;
      if (fs::is_regular_file(candidate, error)) return candidate;
      const auto dash = relative.find('-');
      if (dash == std::string::npos) break;
      relative[dash] = '/';
    }
  }
  return std::nullopt;
}

bool StartsTheGame(const std::string& desktopId, const std::string& exec) {
  if (desktopId.starts_with("mcpelauncher") || desktopId.starts_with("io.mrarm.mcpelauncher")) return true;
  return exec.find("mcpelauncher-") != std::string::npos || exec.find("io.mrarm.mcpelauncher") != std::string::npos;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

std::vector<std::string> AppQuery::FoldersFromEnvironment() {
  std::vector<std::string> folders;
  std::string dataHome = Environment("XDG_DATA_HOME");
  if (dataHome.empty() && !Environment("HOME").empty()) dataHome = Environment("HOME") + "/.local/share";
  if (!dataHome.empty()) folders.push_back(dataHome + "/applications");
  std::string dataDirs = Environment("XDG_DATA_DIRS");
  if (dataDirs.empty()) dataDirs = "/usr/local/share:/usr/share";
  std::stringstream parts(dataDirs);
  for (std::string part; std::getline(parts, part, ':');) {
    if (!part.empty()) folders.push_back(part + "/applications");
  }
  return folders;
}

std::optional<DefaultApp> ReadDesktopEntry(const std::string& text, const std::string& desktopId,
                                           const std::string& language) {
  // "pt-BR" and "pt_BR.UTF-8" look for Name[pt_BR], then Name[pt].
  std::string locale = language.substr(0, language.find('.'));
  for (char& c : locale) {
    if (c == '-') c = '_';
  }
  const std::string shortLocale = locale.substr(0, locale.find('_'));
  std::string name, localName, shortName, exec;
  bool inEntry = false;
  std::stringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    line = Trimmed(line);
    if (line.empty() || line.starts_with('#')) continue;
    if (line.starts_with('[')) {
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    if (!inEntry) continue;
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    if (key == "Name") name = value;
    else if (!locale.empty() && key == "Name[" + locale + "]") localName = value;
    else if (!shortLocale.empty() && key == "Name[" + shortLocale + "]") shortName = value;
    else if (key == "Exec") exec = value;
  }
  const std::string shown = !localName.empty() ? localName : (!shortName.empty() ? shortName : name);
  if (shown.empty()) return std::nullopt;
  return DefaultApp{shown, desktopId, StartsTheGame(desktopId, exec)};
}

std::optional<DefaultApp> DefaultAppFor(const std::string& path, const AppQuery& query, const std::string& language) {
  if (query.command.empty()) return std::nullopt;
  auto ask = [&](std::vector<std::string> question) -> std::string {
    std::vector<std::string> argv = query.command;
    argv.insert(argv.end(), question.begin(), question.end());
    const auto answer = ProgramOutput(argv, query.timeoutSeconds);
    return answer ? FirstLine(*answer) : "";
  };
  const std::string type = ask({"query", "filetype", path});
  if (type.empty() || type.starts_with('-') || type.find('/') == std::string::npos) return std::nullopt;
  const std::string id = ask({"query", "default", type});
  if (!PlainDesktopId(id)) return std::nullopt;
  const auto file = EntryFile(query.applicationFolders, id);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return ReadDesktopEntry(text.str(), id, language);
}

}  // namespace standins
