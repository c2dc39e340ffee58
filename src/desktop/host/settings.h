// The desktop player's settings: the app's configuration (the ad key, the
// consent request, the privacy-policy address), the package identifier, the
// folders, and how the stand-in SDKs and plugins behave. They are read from
// a TOML file; every setting has a default, and a bad value is refused with
// an error that names the file, the key and what is wrong. docs/settings.md
// lists every key.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/standins/ad_settings.h"
#include "desktop/standins/consent_settings.h"
#include "desktop/standins/gallery_desktop.h"
#include "desktop/standins/opener_desktop.h"

namespace desktop {

// The app's own configuration, answered by engine::Setting under these
// names.
struct AppSettings {
  std::string AdAppKey = "e7a30d92b";
  bool ConsentTagForUnderAgeOfConsent = false;
  std::string ConsentDebugGeography = "EEA";  // EEA, NotEEA or Disabled
  std::string ConsentTestDeviceHashedId = "7D2A90C4E1F83B56A0C9D4E27F61B83A";
  std::string PrivacyPolicyUrl;  // empty: the app has no policy page

  // The table that engine::RuntimeOptions::settings takes.
  std::map<std::string, std::string> AsMap() const;
};

// The stand-ins' behaviour is their own settings structs, so that each
// default is written once, beside what it controls; the file sets the keys
// that docs/settings.md lists, and the rest keep the stand-ins' defaults.
struct Settings {
  AppSettings app;
  std::string packageIdentifier = "com.quellmar.javaedition.addons";
  // Empty means the desktop's default (see DefaultDataFolder); the pictures
  // folder is the gallery's `picturesFolder`.
  std::string dataFolder;
  // The game's data folder ("games/com.mojang"); empty: the community
  // launcher's folders are looked for.
  std::string gameFolder;
  // The process folder in which the running game is looked for.
  std::string gameProcesses = "/proc";
  standins::AdStandinSettings ads;
  standins::ConsentStandinSettings consent;
  standins::GallerySettings gallery;
  standins::OpenerSettings opener;
};

// A settings file that cannot be used. what() is one line per problem:
// "FILE:LINE: KEY: what is wrong".
class SettingsError : public std::runtime_error {
 public:
  explicit SettingsError(std::vector<std::string> problems);
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> problems_;
};

// Parses settings from TOML text; `fileName` names the source in errors.
// Keys that the text leaves out keep their defaults. Throws SettingsError.
Settings ParseSettings(std::string_view text, const std::string& fileName);

// Reads and parses a settings file. Throws SettingsError, also when the
// file cannot be read.
Settings LoadSettingsFile(const std::string& path);

// The file that applies when no --config option is given:
// $XDG_CONFIG_HOME/addons/settings.toml, else ~/.config/addons/settings.toml,
// when it exists; none otherwise.
std::optional<std::string> DefaultSettingsFile();

// The settings for a start: the file named by --config (which must exist),
// else the default file when there is one, else the defaults.
Settings LoadSettings(const std::string& configOption);

// $XDG_DATA_HOME/addons, else ~/.local/share/addons.
std::string DefaultDataFolder();

}  // namespace desktop
