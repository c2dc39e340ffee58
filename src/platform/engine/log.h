// The device log. Each line is exactly the text given; the host decides
// where lines go (standard error, a file, the scenario trace).
#pragma once

#include <string_view>

namespace engine::log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::Info, text); }
inline void Warning(std::string_view text) { Write(Level::Warning, text); }
inline void Error(std::string_view text) { Write(Level::Error, text); }

}  // namespace engine::log
