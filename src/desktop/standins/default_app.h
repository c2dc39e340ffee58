// The app the desktop opens a file with, found as xdg-open finds it: the
// file's type and that type's default application from xdg-mime, and the
// name the application's desktop entry shows, in the device's language
// where the entry has one.
//
// The app is the game when its entry is one of the community launcher's
// (mcpelauncher-*, or the launcher's Flatpak io.mrarm.mcpelauncher) or
// its Exec line starts one of the launcher's programs.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace standins {

struct DefaultApp {
  std::string name;       // as the desktop shows it: "Archive Manager"
  std::string desktopId;  // "org.gnome.FileRoller.desktop"
  bool isGame = false;
};

struct AppQuery {
  // The program that answers "query filetype FILE" and "query default TYPE".
  std::vector<std::string> command{"xdg-mime"};
  // Where desktop entries are looked for, first match wins:
  // $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS/applications.
  std::vector<std::string> applicationFolders = FoldersFromEnvironment();
  double timeoutSeconds = 2.0;

  static std::vector<std::string> FoldersFromEnvironment();
};

// The app that opens the file at `path`; none when xdg-mime cannot tell or
// names an entry that is not found. `language` ("ru", "pt-BR") picks the
// entry's localised name.
std::optional<DefaultApp> DefaultAppFor(const std::string& path, const AppQuery& query, const std::string& language);

// A desktop entry's text read for its name and whether it starts the game;
// none when it has no [Desktop Entry] group with a Name.
std::optional<DefaultApp> ReadDesktopEntry(const std::string& text, const std::string& desktopId,
                                           const std::string& language);

}  // namespace standins
