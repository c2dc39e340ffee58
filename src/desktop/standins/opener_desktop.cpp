#include "desktop/standins/opener_desktop.h"

#include <system_error>
#include <utility>

#include "engine/trace.h"
#include "platform/engine.h"

namespace standins {

DesktopContentOpener::DesktopContentOpener(OpenerSettings settings) : settings_(std::move(settings)) {}

void DesktopContentOpener::Open(const std::string& path) {
  if (path.empty() || !engine::files::Exists(path)) {
    engine::log::Error("File does not exist at path or permission denied: " + path);
    return;
  }
  if (!settings_.appAvailable) {
    NoApp(path, "no app is registered for this file");
    return;
  }
  if (settings_.launch) {
    if (settings_.command.empty()) {
      NoApp(path, "no opener command is configured");
      return;
    }
    std::vector<std::string> argv = settings_.command;
    argv.push_back(path);
    try {
      launcher_.Start(argv);
    } catch (const std::system_error& failure) {
      NoApp(path, failure.what());
      return;
    }
  }
  opened_.push_back(path);
  engine::trace::Emit("open file " + path);
}

void DesktopContentOpener::NoApp(const std::string& path, const std::string& why) {
  engine::trace::Emit("open none " + path);
  engine::log::Error("No app can open " + path + ": " + why);
}

}  // namespace standins
