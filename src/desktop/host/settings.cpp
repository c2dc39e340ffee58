#include "desktop/host/settings.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <toml++/toml.h>

#include "desktop/host/toml_nesting.h"

namespace desktop {

namespace {

namespace fs = std::filesystem;

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& line : lines) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

// A check of one key: applies the node's value to the settings, or says
// what is wrong with it.
using Apply = std::function<std::optional<std::string>(const toml::node&)>;

const char* KindName(const toml::node& node) {
  switch (node.type()) {
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "a boolean";
    default: return "a date or time";
  }
}

Apply Bool(bool* target) {
  return [target](const toml::node& node) -> std::optional<std::string> {
    auto value = node.value_exact<bool>();
    if (!value) return std::string("must be true or false, not ") + KindName(node);
    *target = *value;
    return std::nullopt;
  };
}

// A non-negative number of at most `max`; integers count as numbers.
Apply Number(double* target, double max, const char* unit) {
  return [=](const toml::node& node) -> std::optional<std::string> {
    std::optional<double> value;
    if (auto i = node.value_exact<int64_t>()) value = static_cast<double>(*i);
    if (auto f = node.value_exact<double>()) value = *f;
    if (!value) return std::string("must be a number of ") + unit + ", not " + KindName(node);
    if (!std::isfinite(*value) || *value < 0 || *value > max) {
      std::ostringstream out;
      out << "must be from 0 to " << max << " " << unit << ", not " << *value;
      return out.str();
    }
    *target = *value;
    return std::nullopt;
  };
}

using TextCheck = std::function<std::optional<std::string>(const std::string&)>;

Apply Text(std::string* target, TextCheck check = {}) {
  return [target, check](const toml::node& node) -> std::optional<std::string> {
    auto value = node.value_exact<std::string>();
    if (!value) return std::string("must be a string, not ") + KindName(node);
    if (check) {
      if (auto problem = check(*value)) return problem;
    }
    *target = *value;
    return std::nullopt;
  };
}

Apply Command(std::vector<std::string>* target) {
  return [target](const toml::node& node) -> std::optional<std::string> {
    const toml::array* array = node.as_array();
    if (!array) return std::string("must be an array of strings (the program and its arguments), not ") + KindName(node);
    std::vector<std::string> command;
    for (auto& item : *array) {
      auto text = item.value_exact<std::string>();
      if (!text) return std::string("must hold only strings, not ") + KindName(item);
      command.push_back(*text);
    }
    if (command.empty() || command.front().empty()) return std::string("must name a program first");
    *target = std::move(command);
    return std::nullopt;
  };
}

std::optional<std::string> HasControlOrBlank(const std::string& text) {
  for (unsigned char c : text) {
    if (c <= ' ' || c == 0x7f) return "must not contain blanks or control characters";
  }
  return std::nullopt;
}

std::optional<std::string> CheckAppKey(const std::string& key) {
  if (key.empty()) return "must not be empty";
  return HasControlOrBlank(key);
}

// An Android application identifier: two or more dot-separated parts, each
// a letter followed by letters, digits or underscores.
std::optional<std::string> CheckPackage(const std::string& id) {
  const std::string problem = "must be an application identifier such as \"com.example.app\", not \"" + id + "\"";
  int parts = 0;
  size_t start = 0;
  while (true) {
    size_t end = id.find('.', start);
    std::string part = id.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (part.empty() || !std::isalpha(static_cast<unsigned char>(part[0]))) return problem;
    for (unsigned char c : part) {
      if (!std::isalnum(c) && c != '_') return problem;
    }
    ++parts;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  if (parts < 2) return problem;
  return std::nullopt;
}

std::optional<std::string> CheckGeography(const std::string& value) {
  if (value == "EEA" || value == "NotEEA" || value == "Disabled") return std::nullopt;
  return "must be EEA, NotEEA or Disabled, not \"" + value + "\"";
}

std::optional<std::string> CheckHashedId(const std::string& value) {
  bool ok = value.size() == 32;
  for (char c : value) ok = ok && ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
  if (ok) return std::nullopt;
  return "must be 32 uppercase hexadecimal characters, not \"" + value + "\"";
}

std::optional<std::string> CheckUrl(const std::string& value) {
  if (value.empty()) return std::nullopt;
  if (value.rfind("https://", 0) == 0 || value.rfind("http://", 0) == 0) return HasControlOrBlank(value);
  return "must be empty or an http:// or https:// address, not \"" + value + "\"";
}

std::optional<std::string> CheckFolder(const std::string& value) {
  for (unsigned char c : value) {
    if (c < ' ') return "must not contain control characters";
  }
  return std::nullopt;
}

// "~" and "~/..." name the home folder, as in a shell.
std::string ExpandHome(const std::string& path) {
  if (path != "~" && path.rfind("~/", 0) != 0) return path;
  const char* home = std::getenv("HOME");
  if (!home || !*home) return path;
  return std::string(home) + path.substr(1);
}

struct Schema {
  std::map<std::string, Apply> keys;  // dotted paths: "ads.fill.banner"
  std::set<std::string> sections;     // "ads", "ads.fill"
};

Schema MakeSchema(Settings& s) {
  Schema schema;
  schema.sections = {"app", "folders", "ads", "ads.fill", "ads.show_fails", "consent", "gallery", "opener", "game"};
  auto& k = schema.keys;
  k["app.AdAppKey"] = Text(&s.app.AdAppKey, CheckAppKey);
  k["app.ConsentTagForUnderAgeOfConsent"] = Bool(&s.app.ConsentTagForUnderAgeOfConsent);
  k["app.ConsentDebugGeography"] = Text(&s.app.ConsentDebugGeography, CheckGeography);
  k["app.ConsentTestDeviceHashedId"] = Text(&s.app.ConsentTestDeviceHashedId, CheckHashedId);
  k["app.PrivacyPolicyUrl"] = Text(&s.app.PrivacyPolicyUrl, CheckUrl);
  k["app.package"] = Text(&s.packageIdentifier, CheckPackage);
  k["folders.data"] = Text(&s.dataFolder, CheckFolder);
  k["folders.pictures"] = Text(&s.gallery.picturesFolder, CheckFolder);
  k["ads.init_delay"] = Number(&s.ads.initDelaySeconds, 600, "seconds");
  k["ads.load_delay"] = Number(&s.ads.loadDelaySeconds, 600, "seconds");
  k["ads.revenue"] = Number(&s.ads.revenue, 1000, "dollars");
  k["ads.fill.banner"] = Bool(&s.ads.fillBanner);
  k["ads.fill.interstitial"] = Bool(&s.ads.fillInterstitial);
  k["ads.fill.rewarded"] = Bool(&s.ads.fillRewarded);
  k["ads.show_fails.interstitial"] = Bool(&s.ads.showFailsInterstitial);
  k["ads.show_fails.rewarded"] = Bool(&s.ads.showFailsRewarded);
  k["consent.form_required"] = Bool(&s.consent.formRequired);
  k["consent.update_error"] = Text(&s.consent.updateError);
  k["consent.update_delay"] = Number(&s.consent.updateDelaySeconds, 600, "seconds");
  k["consent.form_error"] = Text(&s.consent.formError);
  k["consent.ads_allowed"] = Bool(&s.consent.adsAllowed);
  k["gallery.permission"] = Bool(&s.gallery.permissionGranted);
  k["opener.app_available"] = Bool(&s.opener.appAvailable);
  k["opener.command"] = Command(&s.opener.command);
  k["game.folder"] = Text(&s.gameFolder, CheckFolder);
  k["game.processes"] = Text(&s.gameProcesses, CheckFolder);
  return schema;
}

std::string Where(const std::string& fileName, const toml::source_region& source) {
  if (source.begin.line == 0) return fileName;
  return fileName + ":" + std::to_string(source.begin.line);
}

void Walk(const toml::table& table, const std::string& prefix, const Schema& schema, const std::string& fileName,
          std::vector<std::string>& problems) {
  for (auto&& [key, node] : table) {
    std::string path = prefix.empty() ? std::string(key.str()) : prefix + "." + std::string(key.str());
    std::string where = Where(fileName, key.source().begin.line ? key.source() : node.source());
    if (schema.sections.count(path)) {
      if (auto* inner = node.as_table()) {
        Walk(*inner, path, schema, fileName, problems);
      } else {
        problems.push_back(where + ": " + path + ": must be a table of settings, not " + KindName(node));
      }
      continue;
    }
    auto it = schema.keys.find(path);
    if (it == schema.keys.end()) {
      problems.push_back(where + ": " + path + ": unknown setting");
      continue;
    }
    if (auto problem = it->second(node)) problems.push_back(where + ": " + path + ": " + *problem);
  }
}

}  // namespace

std::map<std::string, std::string> AppSettings::AsMap() const {
  return {
      {"AdAppKey", AdAppKey},
      {"ConsentTagForUnderAgeOfConsent", ConsentTagForUnderAgeOfConsent ? "true" : "false"},
      {"ConsentDebugGeography", ConsentDebugGeography},
      {"ConsentTestDeviceHashedId", ConsentTestDeviceHashedId},
      {"PrivacyPolicyUrl", PrivacyPolicyUrl},
  };
}

SettingsError::SettingsError(std::vector<std::string> problems)
    : std::runtime_error(JoinLines(problems)), problems_(std::move(problems)) {}

Settings ParseSettings(std::string_view text, const std::string& fileName) {
  if (auto problem = TomlNestingProblem(text)) throw SettingsError({fileName + ":" + *problem});
  toml::table table;
  try {
    table = toml::parse(text, fileName);
  } catch (const toml::parse_error& error) {
    auto& begin = error.source().begin;
    std::string where = fileName + (begin.line ? ":" + std::to_string(begin.line) : "");
    throw SettingsError({where + ": not valid TOML: " + std::string(error.description())});
  }
  Settings settings;
  Schema schema = MakeSchema(settings);
  std::vector<std::string> problems;
  Walk(table, "", schema, fileName, problems);
  if (!problems.empty()) throw SettingsError(std::move(problems));
  settings.dataFolder = ExpandHome(settings.dataFolder);
  settings.gallery.picturesFolder = ExpandHome(settings.gallery.picturesFolder);
  settings.gameFolder = ExpandHome(settings.gameFolder);
  settings.gameProcesses = ExpandHome(settings.gameProcesses);
  return settings;
}

Settings LoadSettingsFile(const std::string& path) {
  std::error_code error;
  if (!fs::is_regular_file(path, error)) {
    throw SettingsError({path + ": cannot read the settings file: " +
                         (fs::exists(path, error) ? "not a regular file" : "no such file")});
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (!in.good() && !in.eof()) throw SettingsError({path + ": cannot read the settings file"});
  return ParseSettings(text.str(), path);
}

std::optional<std::string> DefaultSettingsFile() {
  std::vector<fs::path> candidates;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
    candidates.push_back(fs::path(xdg) / "addons" / "settings.toml");
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    candidates.push_back(fs::path(home) / ".config" / "addons" / "settings.toml");
  }
  for (auto& candidate : candidates) {
    std::error_code error;
    if (fs::exists(candidate, error)) return candidate.string();
  }
  return std::nullopt;
}

Settings LoadSettings(const std::string& configOption) {
  if (!configOption.empty()) return LoadSettingsFile(configOption);
  if (auto file = DefaultSettingsFile()) return LoadSettingsFile(*file);
  return Settings{};
}

std::string DefaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "addons").string();
  if (const char* home = std::getenv("HOME"); home && *home) {
    return (fs::path(home) / ".local" / "share" / "addons").string();
  }
  return (fs::temp_directory_path() / "addons-data").string();
}

}  // namespace desktop
