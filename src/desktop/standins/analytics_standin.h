// The desktop stand-in for the analytics SDK: start, the ad-revenue event
// and custom events are appended as JSON lines to a file in the persistent
// data folder (analytics.jsonl by default), one object a line, in the order
// they were reported:
//
//   {"kind":"start"}
//   {"kind":"ad","type":"Reward","provider":"StandinNet","unit":"rewarded_video","location":"Home","revenue":0.25}
//   {"kind":"event","name":"ad_impression","parameters":{"ad_platform":"ironSource",...}}
//
// An absent text is null; parameters keep their order. Every call is also
// a trace line. Safe to call from any thread.
#pragma once

#include <mutex>
#include <string>

#include "platform/analytics_sdk.h"

namespace standins {

struct AnalyticsStandinSettings {
  // The file in the persistent data folder that receives the events.
  std::string fileName = "analytics.jsonl";
};

class AnalyticsStandin : public analytics::AnalyticsSdk {
 public:
  explicit AnalyticsStandin(AnalyticsStandinSettings settings = {});

  // The file the events go to; resolved against the data folder on first use.
  std::string filePath();

  void Start() override;
  void ReportAdRevenue(analytics::AdType type, const std::optional<std::string>& provider,
                       const std::optional<std::string>& adUnit, const std::optional<std::string>& location,
                       double revenue) override;
  void ReportEvent(const std::string& name, const analytics::EventParameters& parameters) override;

  static const char* TypeName(analytics::AdType type);

 private:
  // Writes the trace line and appends the JSON line, as one step, so that
  // the file and the trace list events in the same order.
  void Record(const std::string& traceLine, const std::string& jsonLine);
  std::string FilePathLocked();

  AnalyticsStandinSettings settings_;
  std::mutex mutex_;
  std::string path_;
  bool warnedWriteFailure_ = false;
};

}  // namespace standins
