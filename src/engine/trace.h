// The trace: one line for every log line and every call that leaves the app
// through a platform interface ("log info Show Interstitial", "scene load 2",
// "ads show interstitial"). The scenario runner prints and matches it; the
// window writes it to the log file. Safe from any thread.
#pragma once

#include <functional>
#include <string>

#include "platform/rx.h"

namespace engine::trace {

void Emit(const std::string& line);
[[nodiscard]] rx::Subscription Subscribe(std::function<void(const std::string& line)> sink);

}  // namespace engine::trace
