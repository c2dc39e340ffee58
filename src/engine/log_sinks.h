// Where log lines go besides the trace: sinks that hosts add for the run,
// such as a log file. Every line goes to the trace as
// "log info|warning|error TEXT" whatever sinks there are.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "platform/rx.h"

namespace engine::log {

using Sink = std::function<void(Level level, std::string_view text)>;

// "info", "warning", "error".
std::string_view LevelName(Level level);

// Adds a sink until the subscription is released. Safe from any thread.
[[nodiscard]] rx::Subscription AddSink(Sink sink);

// Appends "LEVEL TEXT" lines to a file, flushed after each line; throws
// files::IoError when the file cannot be opened.
Sink FileSink(const std::string& path);

}  // namespace engine::log
