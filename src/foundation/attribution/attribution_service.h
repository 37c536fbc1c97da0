// What the game tells an attribution service: the moments that measure what a campaign was worth.
#pragma once

#include <string>

#include "foundation/analytics/analytics_provider.h"
#include "foundation/attribution/analytics_config.h"
#include "foundation/money/ad_impression.h"

namespace Brackenhold::inline Foundation {

class IAttributionService {
 public:
  virtual ~IAttributionService() = default;

  /// Events from before this call are lost.
  virtual void Initialize(const AnalyticsConfig& config) = 0;
  virtual void SetCanTrackEvents(bool canTrack) = 0;
  virtual void SetCanTrackRevenueEvents(bool canTrack) = 0;

  virtual void TrackAdRevenue(const AdImpression& metaData) = 0;
  virtual void TrackToken(const std::string& token, const CustomFields& parameters) = 0;
  virtual void TrackLevelStart(int level) = 0;
  virtual void TrackRevenue(const BusinessReport& purchase, const std::string& transactionId) = 0;
  virtual void TrackResourceEvent(BrackenholdResourceFlowType resourceFlow, const std::string& resourceType,
                                  float amount, const std::string& reason, const std::string& source) = 0;
  virtual void TrackTutorialStart() = 0;
  virtual void TrackTutorialFinish() = 0;
};

}  // namespace Brackenhold::inline Foundation
