#include "fake_analytics_sdk.h"

#include <charconv>

#include "engine/trace.h"

namespace fakes {

namespace {

std::string Shortest(double value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string AdTypeName(analytics::AdType type) {
  switch (type) {
    case analytics::AdType::Interstitial: return "Interstitial";
    case analytics::AdType::Reward: return "Reward";
    case analytics::AdType::Banner: return "Banner";
  }
  return "unknown";
}

FakeAnalyticsSdk::FakeAnalyticsSdk() { analytics::InstallSdk(this); }
FakeAnalyticsSdk::~FakeAnalyticsSdk() { analytics::InstallSdk(nullptr); }

std::vector<std::string> FakeAnalyticsSdk::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<FakeAnalyticsSdk::Call> FakeAnalyticsSdk::records() const {
  std::lock_guard lock(mutex_);
  return records_;
}

void FakeAnalyticsSdk::Clear() {
  std::lock_guard lock(mutex_);
  calls_.clear();
  records_.clear();
}

void FakeAnalyticsSdk::Record(std::string text, Call call) {
  std::lock_guard lock(mutex_);
  if (traceCalls) engine::trace::Emit("fake-analytics " + text);
  calls_.push_back(std::move(text));
  records_.push_back(std::move(call));
}

void FakeAnalyticsSdk::Start() { Record("Start", Call{}); }

void FakeAnalyticsSdk::ReportAdRevenue(analytics::AdType type, const std::optional<std::string>& provider,
                                       const std::optional<std::string>& adUnit,
                                       const std::optional<std::string>& location, double revenue) {
  Call call;
  call.kind = Call::Kind::AdRevenue;
  call.type = type;
  call.provider = provider;
  call.adUnit = adUnit;
  call.location = location;
  call.revenue = revenue;
  Record("ReportAdRevenue " + AdTypeName(type) + " " + provider.value_or("") + " " + adUnit.value_or("") + " " +
             location.value_or("") + " " + Shortest(revenue),
         std::move(call));
}

void FakeAnalyticsSdk::ReportEvent(const std::string& name, const analytics::EventParameters& parameters) {
  std::string text = "ReportEvent " + name + " ";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i) text += ",";
    text += parameters[i].first + "=" + parameters[i].second.value_or("");
  }
  Call call;
  call.kind = Call::Kind::Event;
  call.name = name;
  call.parameters = parameters;
  Record(std::move(text), std::move(call));
}

}  // namespace fakes
