#include "desktop/standins/analytics_standin.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/append_record.h"
#include "engine/trace.h"
#include "platform/engine.h"

namespace standins {

namespace {

using Json = nlohmann::ordered_json;

Json TextOrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

std::string Shortest(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

AnalyticsStandin::AnalyticsStandin(AnalyticsStandinSettings settings) : settings_(std::move(settings)) {}

const char* AnalyticsStandin::TypeName(analytics::AdType type) {
  switch (type) {
    case analytics::AdType::Interstitial: return "Interstitial";
    case analytics::AdType::Reward: return "Reward";
    case analytics::AdType::Banner: return "Banner";
  }
  return "Interstitial";
}

std::string AnalyticsStandin::filePath() {
  std::lock_guard lock(mutex_);
  return FilePathLocked();
}

std::string AnalyticsStandin::FilePathLocked() {
  if (path_.empty()) path_ = engine::files::Combine(engine::files::PersistentDataPath(), settings_.fileName);
  return path_;
}

void AnalyticsStandin::Record(const std::string& traceLine, const std::string& jsonLine) {
  std::lock_guard lock(mutex_);
  engine::trace::Emit(traceLine);
  try {
    engine::files::AppendRecord(FilePathLocked(), jsonLine + '\n');
  } catch (const engine::files::IoError& failure) {
    // Once is enough: the SDK keeps going without its file, and the file
    // keeps only whole records.
    if (!warnedWriteFailure_) {
      warnedWriteFailure_ = true;
      engine::log::Warning(std::string("Analytics events cannot be written: ") + failure.what());
    }
  }
}

void AnalyticsStandin::Start() { Record("analytics start", Json{{"kind", "start"}}.dump()); }

void AnalyticsStandin::ReportAdRevenue(analytics::AdType type, const std::optional<std::string>& provider,
                                       const std::optional<std::string>& adUnit,
                                       const std::optional<std::string>& location, double revenue) {
  Json line;
  line["kind"] = "ad";
  line["type"] = TypeName(type);
  line["provider"] = TextOrNull(provider);
  line["unit"] = TextOrNull(adUnit);
  line["location"] = TextOrNull(location);
  line["revenue"] = revenue;
  Record(std::string("analytics ad ") + TypeName(type) + " " + provider.value_or("") + " " + adUnit.value_or("") +
             " " + location.value_or("") + " " + Shortest(revenue),
         line.dump());
}

void AnalyticsStandin::ReportEvent(const std::string& name, const analytics::EventParameters& parameters) {
  Json line;
  line["kind"] = "event";
  line["name"] = name;
  Json values = Json::object();
  std::string trace = "analytics event " + name + " ";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    const auto& [key, value] = parameters[i];
    values[key] = TextOrNull(value);
    if (i) trace += ",";
    trace += key + "=" + value.value_or("");
  }
  line["parameters"] = values;
  Record(trace, line.dump());
}

}  // namespace standins
