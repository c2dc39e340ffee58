#include "ads/AnalyticsService.h"

#include <charconv>

void AnalyticsService::Awake() { SetInstance(); }

void AnalyticsService::SetInstance() {
  if (_instance && _instance != this) {
    engine::Destroy(gameObject());
    return;
  }
  _instance = this;
  engine::SurviveSceneLoads(gameObject());
}

void AnalyticsService::Start() {
  // A duplicate is already on its way out; it must not forward impressions
  // a second time.
  if (!serving()) return;
  SubscribeEvents();
  Initialize();
}

void AnalyticsService::OnDestroy() {
  // Releasing waits for a delivery in flight on the SDK's thread, so no
  // impression reaches this object after it is gone.
  impressionSubscription_.Dispose();
  if (_instance == this) _instance = nullptr;
}

void AnalyticsService::SubscribeEvents() {
  impressionSubscription_ =
      ads::Sdk().ImpressionDataReady.Subscribe([this](const ads::ImpressionData* data) { ImpressionDataReadyEvent(data); });
}

void AnalyticsService::Initialize() { analytics::Sdk().Start(); }

void AnalyticsService::ImpressionDataReadyEvent(const ads::ImpressionData* data) {
  if (!data || !data->revenue) return;
  SendAdImpression(*data);
}

void AnalyticsService::SendAdImpression(const ads::ImpressionData& data) {
  const auto type = SendAnalyticsAdImpression(data);
  SendCustomAdImpression(data);
  LogAdImpression(data, type);
}

analytics::AdType AnalyticsService::SendAnalyticsAdImpression(const ads::ImpressionData& data) {
  const auto type = GetAnalyticsAdType(data.adUnit);
  analytics::Sdk().ReportAdRevenue(type, data.adNetwork, data.adUnit, data.placement, data.revenue.value_or(0.0));
  return type;
}

analytics::AdType AnalyticsService::GetAnalyticsAdType(const std::optional<std::string>& adUnit) {
  if (adUnit == "banner") return analytics::AdType::Banner;
  if (adUnit == "interstitial") return analytics::AdType::Interstitial;
  if (adUnit == "rewarded_video") return analytics::AdType::Reward;
  return analytics::AdType::Interstitial;
}

void AnalyticsService::SendCustomAdImpression(const ads::ImpressionData& data) {
  analytics::EventParameters parameters;
  parameters.emplace_back("ad_platform", "ironSource");
  parameters.emplace_back("ad_source", data.adNetwork);
  parameters.emplace_back("ad_unit_name", data.adUnit);
  parameters.emplace_back("ad_format", data.instanceName);
  parameters.emplace_back("currency", "USD");
  parameters.emplace_back("value", data.revenue ? std::optional<std::string>(RevenueText(*data.revenue)) : std::nullopt);
  analytics::Sdk().ReportEvent("ad_impression", parameters);
}

void AnalyticsService::LogAdImpression(const ads::ImpressionData& data, analytics::AdType type) {
  std::string line = kLogTag;
  line += ": AdType: ";
  line += AdTypeName(type);
  line += ",";
  line += " AdProvider: " + data.adNetwork.value_or("");
  line += ", AdUnitName: " + data.adUnit.value_or("");
  line += ", AdLocation: " + data.placement.value_or("");
  line += ",";
  line += " Revenue: " + (data.revenue ? RevenueText(*data.revenue) : std::string());
  engine::log::Info(line);
}

const char* AnalyticsService::AdTypeName(analytics::AdType type) {
  switch (type) {
    case analytics::AdType::Interstitial: return "Interstitial";
    case analytics::AdType::Reward: return "Reward";
    case analytics::AdType::Banner: return "Banner";
  }
  return "Interstitial";
}

std::string AnalyticsService::RevenueText(double revenue) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, revenue);
  return std::string(buffer, result.ptr);
}

void AnalyticsService::Describe(engine::TypeBuilder<AnalyticsService>& type) {
  type.op("SetInstance", &AnalyticsService::SetInstance)
      .op("SubscribeEvents", &AnalyticsService::SubscribeEvents)
      .op("Initialize", &AnalyticsService::Initialize);
}
