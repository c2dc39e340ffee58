// A fake analytics SDK for unit tests. It records every call in order, both
// as a short text ("Start", "ReportAdRevenue Reward ironSource
// rewarded_video Home 0.25", "ReportEvent ad_impression
// ad_platform=ironSource,...") and as a structured record, so that a test
// can tell an absent text from an empty one. Absent texts print as nothing.
// Safe to call from any thread, as the real SDK is.
//
// Constructing a FakeAnalyticsSdk installs it as the process's analytics
// SDK; destroying it uninstalls it again.
#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/analytics_sdk.h"

namespace fakes {

class FakeAnalyticsSdk : public analytics::AnalyticsSdk {
 public:
  struct Call {
    enum class Kind { Start, AdRevenue, Event } kind = Kind::Start;
    // AdRevenue.
    analytics::AdType type = analytics::AdType::Interstitial;
    std::optional<std::string> provider;
    std::optional<std::string> adUnit;
    std::optional<std::string> location;
    double revenue = 0;
    // Event.
    std::string name;
    analytics::EventParameters parameters;
  };

  FakeAnalyticsSdk();
  ~FakeAnalyticsSdk() override;
  FakeAnalyticsSdk(const FakeAnalyticsSdk&) = delete;
  FakeAnalyticsSdk& operator=(const FakeAnalyticsSdk&) = delete;

  // When set, every call is also a trace line "fake-analytics CALL", so
  // that a test can see calls and log lines in one order.
  std::atomic<bool> traceCalls = false;

  // Copies, so that a test may read while another thread still reports.
  std::vector<std::string> calls() const;
  std::vector<Call> records() const;
  void Clear();

  void Start() override;
  void ReportAdRevenue(analytics::AdType type, const std::optional<std::string>& provider,
                       const std::optional<std::string>& adUnit, const std::optional<std::string>& location,
                       double revenue) override;
  void ReportEvent(const std::string& name, const analytics::EventParameters& parameters) override;

 private:
  void Record(std::string text, Call call);

  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<Call> records_;
};

std::string AdTypeName(analytics::AdType type);

}  // namespace fakes
