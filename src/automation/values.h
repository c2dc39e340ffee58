// The values that scripts write: numbers, whole numbers, on/off and
// true/false switches, colours, and the text forms of field values used in
// messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine.h"

namespace automation {

std::optional<double> ParseNumber(std::string_view text);
std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);   // true|false
std::optional<bool> ParseOnOff(std::string_view text);  // on|off
// Colours are read by engine::ParseColor.

// "#RRGGBB", with "AA" added when the colour is not opaque.
std::string FormatColor(const engine::Color& color);
// The shortest text that reads back as the same number.
std::string FormatNumber(double value);
// A text in double quotes, with the script's escapes.
std::string QuoteAlways(std::string_view text);
// A field value as a script would write it (texts quoted when they must be).
std::string FormatValue(const engine::FieldValue& value);

// The byte (0 to 255) that a colour channel is shown as.
int ChannelByte(float channel);

}  // namespace automation
