// The ad-impression analytics against fake ad and analytics SDKs: the ad
// type table, the two events and the log line with their exact contents
// and order, dropped impressions, the single-instance rule, and impressions
// arriving on other threads.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AnalyticsService.h"
#include "support/fake_ad_sdk.h"
#include "support/fake_analytics_sdk.h"
#include "support/runtime_fixture.h"

namespace {

using Call = fakes::FakeAnalyticsSdk::Call;

class AnalyticsServiceTest : public RuntimeFixture {
 protected:
  // The trace lines written since the trace held `from` lines.
  std::vector<std::string> TraceSince(std::size_t from) const {
    const auto all = traceLines();
    return {all.begin() + static_cast<long>(from), all.end()};
  }

  // A started service: created, then its first frame.
  AnalyticsService* Started(const std::string& name = "Analytics") {
    auto* service = Object(name)->AddComponent<AnalyticsService>();
    frames(1);
    return service;
  }

  fakes::FakeAdSdk adSdk;
  fakes::FakeAnalyticsSdk analyticsSdk;
};

ads::ImpressionData Impression(std::optional<std::string> unit, std::optional<double> revenue) {
  ads::ImpressionData data;
  data.adUnit = std::move(unit);
  data.adNetwork = "net";
  data.placement = "Home";
  data.instanceName = "inst";
  data.revenue = revenue;
  return data;
}

TEST_F(AnalyticsServiceTest, StartSubscribesToImpressionsAndStartsTheSdk) {
  Object("Analytics")->AddComponent<AnalyticsService>();
  EXPECT_TRUE(analyticsSdk.calls().empty()) << "nothing before the first frame";
  frames(1);
  EXPECT_EQ(analyticsSdk.calls(), std::vector<std::string>{"Start"});
  EXPECT_EQ(adSdk.ImpressionDataReady.handlerCount(), 1u);
}

TEST_F(AnalyticsServiceTest, AdTypeFollowsTheAdUnitExactly) {
  struct Case {
    std::optional<std::string> unit;
    analytics::AdType type;
  };
  const std::vector<Case> cases = {
      {"banner", analytics::AdType::Banner},
      {"interstitial", analytics::AdType::Interstitial},
      {"rewarded_video", analytics::AdType::Reward},
      {"Banner", analytics::AdType::Interstitial},
      {"rewarded", analytics::AdType::Interstitial},
      {"banner ", analytics::AdType::Interstitial},
      {"", analytics::AdType::Interstitial},
      {std::nullopt, analytics::AdType::Interstitial},
  };
  Started();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit.value_or("<none>"));
    EXPECT_EQ(AnalyticsService::GetAnalyticsAdType(c.unit), c.type);
    analyticsSdk.Clear();
    const auto data = Impression(c.unit, 0.5);
    adSdk.ImpressionDataReady.Raise(&data);
    const auto records = analyticsSdk.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].type, c.type);
    EXPECT_EQ(records[0].adUnit, c.unit);
  }
}

TEST_F(AnalyticsServiceTest, OneImpressionIsAnAdEventThenTheCustomEventThenTheLogLine) {
  Started();
  analyticsSdk.Clear();
  analyticsSdk.traceCalls = true;
  const auto before = traceLines().size();
  ads::ImpressionData data;
  data.adUnit = "rewarded_video";
  data.adNetwork = "net";
  data.placement = "Home";
  data.instanceName = "inst 7";
  data.revenue = 0.25;
  adSdk.ImpressionDataReady.Raise(&data);

  const auto lines = TraceSince(before);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "fake-analytics ReportAdRevenue Reward net rewarded_video Home 0.25",
                       "fake-analytics ReportEvent ad_impression ad_platform=ironSource,ad_source=net,"
                       "ad_unit_name=rewarded_video,ad_format=inst 7,currency=USD,value=0.25",
                       "log info AnalyticsService: AdType: Reward, AdProvider: net, AdUnitName: rewarded_video, "
                       "AdLocation: Home, Revenue: 0.25"}));
  const auto records = analyticsSdk.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].kind, Call::Kind::AdRevenue);
  EXPECT_EQ(records[0].provider, "net");
  EXPECT_EQ(records[0].location, "Home");
  EXPECT_EQ(records[0].revenue, 0.25);
  EXPECT_EQ(records[1].name, "ad_impression");
  const analytics::EventParameters expected = {{"ad_platform", "ironSource"}, {"ad_source", "net"},
                                               {"ad_unit_name", "rewarded_video"}, {"ad_format", "inst 7"},
                                               {"currency", "USD"}, {"value", "0.25"}};
  EXPECT_EQ(records[1].parameters, expected);
}

TEST_F(AnalyticsServiceTest, AbsentTextsStayAbsentAndPrintAsNothing) {
  Started();
  analyticsSdk.Clear();
  ads::ImpressionData data;
  data.revenue = 1.5;
  adSdk.ImpressionDataReady.Raise(&data);
  const auto records = analyticsSdk.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].provider, std::nullopt);
  EXPECT_EQ(records[0].adUnit, std::nullopt);
  EXPECT_EQ(records[0].location, std::nullopt);
  const analytics::EventParameters expected = {{"ad_platform", "ironSource"}, {"ad_source", std::nullopt},
                                               {"ad_unit_name", std::nullopt}, {"ad_format", std::nullopt},
                                               {"currency", "USD"}, {"value", "1.5"}};
  EXPECT_EQ(records[1].parameters, expected);
  EXPECT_EQ(logLines().back(),
            "info AnalyticsService: AdType: Interstitial, AdProvider: , AdUnitName: , AdLocation: , Revenue: 1.5");
}

TEST_F(AnalyticsServiceTest, OnlyAnAbsentRevenueOrNoDataIsDropped) {
  Started();
  analyticsSdk.Clear();
  const auto logsBefore = logLines().size();
  const auto noRevenue = Impression("banner", std::nullopt);
  adSdk.ImpressionDataReady.Raise(&noRevenue);
  adSdk.ImpressionDataReady.Raise(nullptr);
  EXPECT_TRUE(analyticsSdk.calls().empty());
  EXPECT_EQ(logLines().size(), logsBefore);

  const auto zero = Impression("banner", 0.0);
  adSdk.ImpressionDataReady.Raise(&zero);
  EXPECT_EQ(analyticsSdk.calls(),
            (std::vector<std::string>{"ReportAdRevenue Banner net banner Home 0",
                                      "ReportEvent ad_impression ad_platform=ironSource,ad_source=net,"
                                      "ad_unit_name=banner,ad_format=inst,currency=USD,value=0"}));
  EXPECT_EQ(logLines().back(),
            "info AnalyticsService: AdType: Banner, AdProvider: net, AdUnitName: banner, AdLocation: Home, Revenue: 0");
}

TEST_F(AnalyticsServiceTest, RevenueTextIsTheShortestRoundTripForm) {
  struct Case {
    double revenue;
    std::string text;
  };
  for (const auto& c : {Case{0.0025, "0.0025"}, Case{1e-05, "1e-05"}, Case{1234.5, "1234.5"}, Case{2.0, "2"},
                        Case{0.1 + 0.2, "0.30000000000000004"}, Case{-0.5, "-0.5"}}) {
    EXPECT_EQ(AnalyticsService::RevenueText(c.revenue), c.text);
  }
}

TEST_F(AnalyticsServiceTest, ASecondServiceDestroysItselfAndImpressionsAreForwardedOnce) {
  auto* first = Started("First");
  Started("Second");
  frames(1);
  EXPECT_EQ(AnalyticsService::instance(), first);
  EXPECT_EQ(adSdk.ImpressionDataReady.handlerCount(), 1u);
  EXPECT_EQ(analyticsSdk.calls(), std::vector<std::string>{"Start"}) << "the duplicate starts nothing";
  analyticsSdk.Clear();
  const auto data = Impression("banner", 0.1);
  adSdk.ImpressionDataReady.Raise(&data);
  EXPECT_EQ(analyticsSdk.records().size(), 2u);
}

TEST_F(AnalyticsServiceTest, AfterDestroyNoImpressionIsForwarded) {
  auto* service = Started();
  engine::Destroy(service->gameObject());
  frames(1);
  EXPECT_EQ(adSdk.ImpressionDataReady.handlerCount(), 0u);
  EXPECT_EQ(AnalyticsService::instance(), nullptr);
}

TEST_F(AnalyticsServiceTest, ImpressionsFromManyThreadsAreEachForwardedWhole) {
  Started();
  analyticsSdk.Clear();
  constexpr int kThreads = 8;
  constexpr int kEach = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kEach; ++i) {
        auto data = Impression("interstitial", t * 1000 + i);
        adSdk.ImpressionDataReady.Raise(&data);
      }
    });
  }
  for (auto& thread : threads) thread.join();

  const auto records = analyticsSdk.records();
  ASSERT_EQ(records.size(), 2u * kThreads * kEach);
  // Each impression's ad event is followed by its own custom event: the
  // SDK event delivers one impression at a time.
  for (std::size_t i = 0; i < records.size(); i += 2) {
    ASSERT_EQ(records[i].kind, Call::Kind::AdRevenue);
    ASSERT_EQ(records[i + 1].kind, Call::Kind::Event);
    EXPECT_EQ(records[i + 1].parameters.back().second, AnalyticsService::RevenueText(records[i].revenue));
  }
  EXPECT_EQ(logLines().size(), static_cast<std::size_t>(kThreads * kEach));
}

TEST_F(AnalyticsServiceTest, DestroyWhileAnotherThreadReportsEndsDeliveryCleanly) {
  auto* service = Started();
  analyticsSdk.Clear();
  std::atomic<bool> stop = false;
  std::thread reporter([this, &stop] {
    const auto data = Impression("banner", 0.01);
    while (!stop) adSdk.ImpressionDataReady.Raise(&data);
  });
  // Let some impressions through, then remove the service mid-stream.
  while (analyticsSdk.records().size() < 20) std::this_thread::yield();
  engine::Destroy(service->gameObject());
  frames(1);
  const auto afterDestroy = analyticsSdk.records().size();
  // Once OnDestroy has returned, no delivery is in flight or to come.
  for (int i = 0; i < 1000 && analyticsSdk.records().size() == afterDestroy; ++i) std::this_thread::yield();
  stop = true;
  reporter.join();
  EXPECT_EQ(analyticsSdk.records().size(), afterDestroy);
  EXPECT_EQ(afterDestroy % 2, 0u) << "no impression was cut in half";
}

TEST_F(AnalyticsServiceTest, RegisteredWithItsOperations) {
  const auto* type = engine::TypeRegistry().Find("AnalyticsService");
  ASSERT_NE(type, nullptr);
  for (const char* op : {"SetInstance", "SubscribeEvents", "Initialize"}) {
    EXPECT_NE(type->FindOperation(op), nullptr) << op;
  }
}

}  // namespace
