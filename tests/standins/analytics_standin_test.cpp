// The stand-in analytics SDK: each call is one JSON line in the data
// folder's analytics.jsonl and one trace line, in call order, with absent
// texts as null and parameters in their order, also under calls from many
// threads at once.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "desktop/standins/analytics_standin.h"
#include "support/runtime_fixture.h"

namespace {

using standins::AnalyticsStandin;

class AnalyticsStandinTest : public RuntimeFixture {
 protected:
  std::vector<std::string> FileLines() const {
    std::ifstream in(dataDir() / "analytics.jsonl");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  AnalyticsStandin sdk;
};

TEST_F(AnalyticsStandinTest, EachCallIsAJsonLineAndATraceLine) {
  sdk.Start();
  sdk.ReportAdRevenue(analytics::AdType::Reward, "net", "rewarded_video", std::nullopt, 0.25);
  sdk.ReportEvent("ad_impression", {{"b_first", "1"}, {"a_second", std::nullopt}, {"c", ""}});
  EXPECT_EQ(FileLines(), (std::vector<std::string>{
                             R"({"kind":"start"})",
                             R"({"kind":"ad","type":"Reward","provider":"net","unit":"rewarded_video","location":null,"revenue":0.25})",
                             R"({"kind":"event","name":"ad_impression","parameters":{"b_first":"1","a_second":null,"c":""}})"}));
  EXPECT_EQ(traceLines(), (std::vector<std::string>{"analytics start",
                                                    "analytics ad Reward net rewarded_video  0.25",
                                                    "analytics event ad_impression b_first=1,a_second=,c="}));
  EXPECT_EQ(sdk.filePath(), (dataDir() / "analytics.jsonl").string());
}

TEST_F(AnalyticsStandinTest, AdTypesAndRevenueFormsInTheTrace) {
  struct Case {
    analytics::AdType type;
    double revenue;
    std::string trace;
  };
  for (const auto& c : {Case{analytics::AdType::Interstitial, 0, "analytics ad Interstitial p u l 0"},
                        Case{analytics::AdType::Banner, 1e-05, "analytics ad Banner p u l 1e-05"},
                        Case{analytics::AdType::Reward, 0.1 + 0.2, "analytics ad Reward p u l 0.30000000000000004"}}) {
    sdk.ReportAdRevenue(c.type, "p", "u", "l", c.revenue);
    EXPECT_EQ(traceLines().back(), c.trace);
    const auto json = nlohmann::json::parse(FileLines().back());
    EXPECT_EQ(json["revenue"].get<double>(), c.revenue);
  }
}

TEST_F(AnalyticsStandinTest, CallsFromManyThreadsKeepEveryLineWhole) {
  constexpr int kThreads = 8;
  constexpr int kEach = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([this, t] {
      for (int i = 0; i < kEach; ++i) {
        sdk.ReportAdRevenue(analytics::AdType::Banner, "net", "banner", "Home", t + i / 1000.0);
        sdk.ReportEvent("ad_impression", {{"thread", std::to_string(t)}, {"i", std::to_string(i)}});
      }
    });
  }
  for (auto& thread : threads) thread.join();
  const auto lines = FileLines();
  ASSERT_EQ(lines.size(), 2u * kThreads * kEach);
  int events = 0;
  for (const auto& line : lines) {
    const auto json = nlohmann::json::parse(line, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << line;
    events += json["kind"] == "event";
  }
  EXPECT_EQ(events, kThreads * kEach);
  EXPECT_EQ(traceLines().size(), lines.size());
}

}  // namespace
