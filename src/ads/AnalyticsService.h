// The ad-impression analytics: forwards the revenue of every ad impression
// that the ad SDK announces to the analytics SDK, as its ad event and as
// the custom event "ad_impression", and writes one log line for it. It also
// starts the analytics SDK. One service object serves the whole run; a
// duplicate destroys itself.
//
// The impression handler and everything it calls may run on the ad SDK's
// own thread: they read only the impression passed in and fixed texts.
#pragma once

#include <optional>
#include <string>

#include "platform/ad_sdk.h"
#include "platform/analytics_sdk.h"
#include "platform/engine.h"
#include "platform/rx.h"

class AnalyticsService : public engine::Component {
 public:
  // The tag that opens the log line of an impression.
  static constexpr const char* kLogTag = "AnalyticsService";

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetInstance();
  void SubscribeEvents();
  void Initialize();

  void ImpressionDataReadyEvent(const ads::ImpressionData* data);
  void SendAdImpression(const ads::ImpressionData& data);
  analytics::AdType SendAnalyticsAdImpression(const ads::ImpressionData& data);
  static analytics::AdType GetAnalyticsAdType(const std::optional<std::string>& adUnit);
  void SendCustomAdImpression(const ads::ImpressionData& data);
  void LogAdImpression(const ads::ImpressionData& data, analytics::AdType type);

  // The ad type's name as the log line writes it.
  static const char* AdTypeName(analytics::AdType type);
  // The revenue as text: the shortest form that reads back as the same
  // double ("0.25", "0", "1e-05").
  static std::string RevenueText(double revenue);

  // The single live service object; null until the first is created.
  static AnalyticsService* instance() { return _instance; }
  bool serving() const { return _instance == this; }

  static void Describe(engine::TypeBuilder<AnalyticsService>& type);

 private:
  static inline AnalyticsService* _instance = nullptr;
  rx::Subscription impressionSubscription_;
};
