#include "automation/values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "automation/words.h"

namespace automation {

std::optional<double> ParseNumber(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<bool> ParseOnOff(std::string_view text) {
  if (text == "on") return true;
  if (text == "off") return false;
  return std::nullopt;
}

int ChannelByte(float channel) {
  float clamped = channel < 0 ? 0 : (channel > 1 ? 1 : channel);
  return static_cast<int>(std::lround(clamped * 255.0f));
}

std::string FormatColor(const engine::Color& color) {
  char text[16];
  if (ChannelByte(color.a) == 255) {
    std::snprintf(text, sizeof text, "#%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g), ChannelByte(color.b));
  } else {
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", ChannelByte(color.r), ChannelByte(color.g),
                  ChannelByte(color.b), ChannelByte(color.a));
  }
  return text;
}

std::string FormatNumber(double value) {
  char text[64];
  auto [end, error] = std::to_chars(text, text + sizeof text, value);
  if (error != std::errc()) return "?";
  return std::string(text, end);
}

std::string QuoteAlways(std::string_view text) {
  std::string quoted = Quote(text);
  if (quoted.empty() || quoted.front() != '"') quoted = "\"" + quoted + "\"";
  return quoted;
}

std::string FormatValue(const engine::FieldValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "(none)"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(float f) const {
      char text[32];
      auto [end, error] = std::to_chars(text, text + sizeof text, f);
      return error == std::errc() ? std::string(text, end) : "?";
    }
    std::string operator()(const std::string& s) const { return QuoteAlways(s); }
    std::string operator()(const engine::Color& c) const { return FormatColor(c); }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace automation
