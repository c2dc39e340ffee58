// The analytics SDK: start, ad-revenue events and custom events. Every
// operation may be called from any thread.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace analytics {

enum class AdType { Interstitial = 0, Reward = 1, Banner = 2 };

// Parameters of a custom event, in insertion order; a missing text is an
// absent value.
using EventParameters = std::vector<std::pair<std::string, std::optional<std::string>>>;

class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void Start() = 0;
  virtual void ReportAdRevenue(AdType type, const std::optional<std::string>& provider,
                               const std::optional<std::string>& adUnit, const std::optional<std::string>& location,
                               double revenue) = 0;
  virtual void ReportEvent(const std::string& name, const EventParameters& parameters) = 0;
};

AnalyticsSdk& Sdk();
void InstallSdk(AnalyticsSdk* sdk);

}  // namespace analytics
