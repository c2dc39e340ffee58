#include "desktop/standins/gallery_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace standins {

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The value of one `XDG_PICTURES_DIR=...` line, or none.
std::optional<std::string> EntryValue(std::string_view line, const std::string& home) {
  static constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  line = Trim(line);
  if (line.substr(0, kKey.size()) != kKey) return std::nullopt;
  std::string_view value = line.substr(kKey.size());
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
  value = value.substr(1, value.size() - 2);

  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) ++i;
    unescaped += value[i];
  }
  if (unescaped == "$HOME" || unescaped.rfind("$HOME/", 0) == 0) {
    if (home.empty()) return std::nullopt;
    return home + unescaped.substr(5);
  }
  if (unescaped.empty() || unescaped.front() != '/') return std::nullopt;
  return unescaped;
}

}  // namespace

std::optional<std::string> PicturesFolderFromUserDirs(std::string_view text, const std::string& home) {
  std::optional<std::string> found;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string_view line =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (auto value = EntryValue(line, home)) found = std::move(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return found;
}

std::string DefaultPicturesFolder() {
  if (std::string direct = Environment("XDG_PICTURES_DIR"); !direct.empty()) return direct;

  const std::string home = Environment("HOME");
  std::string config = Environment("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    std::ifstream file(std::filesystem::path(config) / "user-dirs.dirs");
    if (file) {
      std::stringstream text;
      text << file.rdbuf();
      if (auto folder = PicturesFolderFromUserDirs(text.str(), home)) return *folder;
    }
  }
  if (!home.empty()) return home + "/Pictures";
  // No home at all (a bare service account): the working folder's Pictures.
  return (std::filesystem::current_path() / "Pictures").string();
}

}  // namespace standins
